/*
 * Sets up a focusable, centred label with grey text, styled as a top button. Its fixed height is
 * one line of its font plus the scaled padding.
 */
#include "screenbuttonlabel.h"

#include "core/i18n.h"
#include "ui/uilook.h"
#include "ui/uimetrics.h"
#include "ui/uistyle.h"

ScreenButtonLabel::ScreenButtonLabel(int labelText, int padding, QWidget *parent)
    : QLabel(tr(I18n::getString(I18N_LABEL, labelText)), parent)
{
    // With the default padding of 20, the height is one text line plus UiMetrics::px(20).
    setFixedHeight(UiLook::lineHeight(font()) + UiMetrics::px(padding));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0xaa, 0xaa, 0xaa));
    setPalette(palette);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(UiStyle::TopButton);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
}
