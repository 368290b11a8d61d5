/*
 * Lays out a single-line MessageEdit for the receiver beside a fixed-size image button. Sizes are
 * given at 720 lines and scaled through UiMetrics::px.
 */
#include "receiverrow.h"

#include "messageedit.h"
#include "ui/uilook.h"
#include "ui/uimetrics.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

const char ReceiverStyle[] =
    "QTextEdit {background-color:white;border-radius: 4px; border-style: solid;border-width: 1px;"
    "border-color: black;}";
const char FollowerButtonStyle[] =
    "QPushButton {border-image: url(:/res/UserBtn_Normal.png); outline-width: 0px; border-width: 6px;}";

// At 720 lines.
const int ReceiverHeight = 50;
const QSize FollowerButtonSize(60, 50);

} // namespace

ReceiverRow::ReceiverRow(QWidget *parent)
    : QWidget(parent)
    , mReceiverEdit(new MessageEdit(ReceiverStyle))
    , mFollowerButton(new QPushButton)
{
    // The height fits one line of the edit's own font, derived from ReceiverHeight by
    // UiLook::lineBoxHeight.
    mReceiverEdit->setFixedHeight(UiLook::lineBoxHeight(ReceiverHeight, mReceiverEdit->font()));
    mReceiverEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No wrapping and no vertical scroll bar keep a long name on one line.
    mReceiverEdit->setLineWrapMode(QTextEdit::NoWrap);
    mReceiverEdit->document()->setDocumentMargin(UiMetrics::px(4));
    mFollowerButton->setFixedSize(UiMetrics::px(FollowerButtonSize));
    mFollowerButton->setStyleSheet(FollowerButtonStyle);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(UiMetrics::px(12));
    // Stretch 1 gives the edit all the width the fixed-size button leaves.
    layout->addWidget(mReceiverEdit, 1);
    layout->addWidget(mFollowerButton);
}
