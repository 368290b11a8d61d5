#include "uilook.h"

#include "focusframe.h"
#include "core/systemconfig.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace UiLook {

const char *const Families[] = {"FreeSans", "WenQuanYi Micro Hei", "Noto Color Emoji", "Symbola", nullptr};

namespace {

// Points become pixels at 96 dots per inch whatever the platform reports,
// so that the windowing system and the screenshot tool lay out alike.
int pointsToPixels(int points)
{
    return points * 96 / 72;
}

QStringList familyList()
{
    QStringList families;
    for (int i = 0; Families[i]; ++i)
        families.append(QString::fromLatin1(Families[i]));
    return families;
}

} // namespace

void apply()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QString::fromLatin1(Families[0]));
    font.setFamilies(familyList());
    font.setPixelSize(pointsToPixels(SystemConfig::getAppNormalFontSize()));
    font.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(font);
    FocusFrame::install();
}

} // namespace UiLook
