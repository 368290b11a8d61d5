#include "receiverrow.h"

#include "messageedit.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

const char ReceiverStyle[] =
    "QTextEdit {background-color:white;border-radius: 4px; border-style: solid;border-width: 1px;"
    "border-color: black;}";
const char FollowerButtonStyle[] =
    "QPushButton {border-image: url(:/res/UserBtn_Normal.png); outline-width: 0px; border-width: 6px;}";

const int ReceiverHeight = 50;
const QSize FollowerButtonSize(60, 50);

} // namespace

ReceiverRow::ReceiverRow(QWidget *parent)
    : QWidget(parent)
    , mReceiverEdit(new MessageEdit(ReceiverStyle))
    , mFollowerButton(new QPushButton)
{
    mReceiverEdit->setFixedHeight(ReceiverHeight);
    mReceiverEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mReceiverEdit->setLineWrapMode(QTextEdit::NoWrap);
    mReceiverEdit->document()->setDocumentMargin(4);
    mFollowerButton->setFixedSize(FollowerButtonSize);
    mFollowerButton->setStyleSheet(FollowerButtonStyle);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(mReceiverEdit, 1);
    layout->addWidget(mFollowerButton);
}
