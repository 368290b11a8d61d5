#include "uilook.h"

#include "focusframe.h"
#include "uimetrics.h"
#include "core/systemconfig.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace UiLook {

const char *const Families[] = {"FreeSans", "WenQuanYi Micro Hei", "Noto Color Emoji", "Symbola", nullptr};

namespace {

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
    static bool styled = false;
    if (!styled)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    styled = true;
    QFont font(QString::fromLatin1(Families[0]));
    font.setFamilies(familyList());
    font.setPixelSize(UiMetrics::fontPx(SystemConfig::getAppNormalFontSize()));
    font.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(font);
    FocusFrame::install();
}

} // namespace UiLook
