#include "uimetrics.h"

#include "core/systemconfig.h"

#include <QtMath>

namespace UiMetrics {

double scale()
{
    const int height = SystemConfig::getScreenHeight();
    return height > 0 ? height / 720.0 : 1.0;
}

int px(double at720)
{
    return qRound(at720 * scale());
}

int textPx(double at720)
{
    return qRound(at720 * scale() * SystemConfig::getTextScale());
}

int focusFrame()
{
    return qMax(4, px(5));
}

} // namespace UiMetrics
