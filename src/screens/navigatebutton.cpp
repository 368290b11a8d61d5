#include "navigatebutton.h"

#include "platform/remotekey.h"

#include <QKeyEvent>

namespace {

const char NormalStyle[] =
    "QLabel {background-color: transparent; color: white;}"
    "QLabel:focus {background-color: transparent; color: white; border-radius: 9px; border-style: solid;"
    "border-width: 2px;border-color: green;}";
const char SelectedStyle[] = "QLabel {background-color: transparent; color: green;}";

} // namespace

NavigateButton::NavigateButton(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(NormalStyle);
}

void NavigateButton::setSelected(bool selected)
{
    mSelected = selected;
    applyStyle();
}

// Focused, the entry shows its frame; otherwise the selected one is green.
void NavigateButton::applyStyle()
{
    setStyleSheet(mSelected && !hasFocus() ? SelectedStyle : NormalStyle);
}

void NavigateButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == RemoteKey::Ok) {
        setSelected(true);
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void NavigateButton::focusInEvent(QFocusEvent *event)
{
    setStyleSheet(NormalStyle);
    QLabel::focusInEvent(event);
}

void NavigateButton::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    applyStyle();
}
