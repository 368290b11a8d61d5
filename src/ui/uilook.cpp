/*
 * Sets up the application's typeface and style. familyList turns the null-ended Families table
 * into the fallback list. lineHeight measures each of those faces at a font's size. lineBoxHeight
 * raises a scaled 720-line height so that such a line fits. apply installs the Fusion style only
 * on its first call, then sets the sized font on every call, then installs the focus frame.
 */
#include "uilook.h"

#include "focusframe.h"
#include "uimetrics.h"
#include "core/systemconfig.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QStyleFactory>

namespace UiLook {

// The table ends with nullptr, so familyList can walk it without a count.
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

int lineHeight(const QFont &font)
{
    int ascent = 0;
    int descent = 0;
    // Ascent and descent may come from different families, so the line fits the tallest ascent and
    // the deepest descent of them all.
    for (const QString &family : familyList()) {
        QFont face(font);
        face.setFamily(family);
        face.setFamilies({family});
        const QFontMetrics metrics(face);
        ascent = qMax(ascent, metrics.ascent());
        descent = qMax(descent, metrics.descent());
    }
    return ascent + descent + 1;
}

int lineBoxHeight(int at720, const QFont &font)
{
    const int air = 8;
    return qMax(UiMetrics::px(at720), lineHeight(font) + UiMetrics::px(air));
}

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
