#include "navigatebutton.h"

#include "platform/remotekey.h"
#include "ui/uimetrics.h"

#include <QKeyEvent>

namespace {

// The chosen entry is only underlined: weaker than the focus frame.
const char NormalStyle[] = "QLabel {background-color: transparent; color: white;}";
const char SelectedStyle[] =
    "QLabel {background-color: transparent; color: white; border-style: none none solid none; "
    "border-bottom-width: %1px; border-color: #9DB7CC;}";

// Room on each side of a caption, at 720 lines.
const int CaptionMargin = 4;

} // namespace

int NavigateButton::captionMargin()
{
    return UiMetrics::px(CaptionMargin);
}

NavigateButton::NavigateButton(const QString &text, QWidget *parent)
    : ElidedLine(parent)
{
    setFullText(text);
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignCenter);
    // Captions that fill their entries still stand apart.
    setMargin(captionMargin());
    setStyleSheet(NormalStyle);
}

void NavigateButton::setSelected(bool selected)
{
    mSelected = selected;
    setStyleSheet(selected ? QString(SelectedStyle).arg(UiMetrics::px(2)) : QString(NormalStyle));
}

void NavigateButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == RemoteKey::Ok) {
        setSelected(true);
        emit clicked();
        return;
    }
    ElidedLine::keyPressEvent(event);
}
