/*
 * A fixed label two fifths of the screen wide and a quarter high, centring its wrapped warning in
 * the panel style.
 */
#include "emptyinputnotice.h"

#include "uistyle.h"
#include "core/i18n.h"
#include "core/systemconfig.h"

EmptyInputNotice::EmptyInputNotice(QWidget *parent)
    : QLabel(parent)
{
    setFixedSize(SystemConfig::getScreenWidth() * 2 / 5, SystemConfig::getScreenHeight() / 4);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setStyleSheet(UiStyle::panel(UiStyle::ContentImage, "black"));
    setText(tr(I18n::getString(I18N_LABEL, 34)));
}
