#include "framecontrast.h"

#include <QtMath>

#include <algorithm>

namespace {

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb rgb)
{
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// One point of a side: its outermost and innermost pixels, and the steps
// that lead outwards and inwards.
struct Probe {
    QPoint outerEdge;
    QPoint innerEdge;
    QPoint outside;
    QPoint inside;
};

QList<Probe> probes(const QRect &item, int width)
{
    const int in = width - 1;
    QList<Probe> list;
    for (int part = 1; part <= 3; ++part) {
        const int x = item.left() + item.width() * part / 4;
        const int y = item.top() + item.height() * part / 4;
        list.append({{x, item.top()}, {x, item.top() + in}, {x, item.top() - 1}, {x, item.top() + width}});
        list.append({{x, item.bottom()}, {x, item.bottom() - in}, {x, item.bottom() + 1}, {x, item.bottom() - width}});
        list.append({{item.left(), y}, {item.left() + in, y}, {item.left() - 1, y}, {item.left() + width, y}});
        list.append({{item.right(), y}, {item.right() - in, y}, {item.right() + 1, y}, {item.right() - width, y}});
    }
    return list;
}

double best(const QImage &image, const Probe &probe, QRgb against)
{
    return std::max(contrastRatio(image.pixel(probe.outerEdge), against),
                    contrastRatio(image.pixel(probe.innerEdge), against));
}

} // namespace

double contrastRatio(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

FrameContrast frameContrast(const QImage &focused, const QImage &unfocused, const QRect &item, int width)
{
    FrameContrast result{21, 21, 21};
    for (const Probe &probe : probes(item, width)) {
        if (focused.rect().contains(probe.outside))
            result.surroundings = std::min(result.surroundings, best(focused, probe, focused.pixel(probe.outside)));
        result.item = std::min(result.item, best(focused, probe, focused.pixel(probe.inside)));
        const double change = std::max(contrastRatio(focused.pixel(probe.outerEdge), unfocused.pixel(probe.outerEdge)),
                                       contrastRatio(focused.pixel(probe.innerEdge), unfocused.pixel(probe.innerEdge)));
        result.unfocused = std::min(result.unfocused, change);
    }
    return result;
}
