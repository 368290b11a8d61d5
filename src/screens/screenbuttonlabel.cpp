#include "screenbuttonlabel.h"

#include "core/i18n.h"

namespace {

const char ButtonStyle[] =
    "QLabel {border-image:url(:/res/Murmelo_Home_TopButton_Normal.png);color:black;}"
    "QLabel:focus {border-image:url(:/res/Murmelo_Home_TopButton_Focus.png); border-radius: 9px; "
    "border-style: solid;border-width: 2px;border-color: green;color:black;}";

} // namespace

ScreenButtonLabel::ScreenButtonLabel(int labelText, QWidget *parent)
    : QLabel(tr(I18n::getString(I18N_LABEL, labelText)), parent)
{
    setFixedHeight(fontMetrics().height() + 20);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0xaa, 0xaa, 0xaa));
    setPalette(palette);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(ButtonStyle);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
}
