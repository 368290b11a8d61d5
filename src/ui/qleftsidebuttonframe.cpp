#include "qleftsidebuttonframe.h"

#include <QLabel>

namespace {

const char NormalImage[] = ":/res/LeftNav_MidBg_Normal.png";
const char FocusImage[] = ":/res/LeftNav_MidBg_focus.png";
const char SelectedImage[] = ":/res/LeftNav_MidBg_selected.png";

} // namespace

QLeftSideButtonFrame::QLeftSideButtonFrame(QWidget *parent)
    : QFrame(parent)
    , mNormalImage(NormalImage)
    , mFocusImage(FocusImage)
    , mSelectedImage(SelectedImage)
{
    setFocusPolicy(Qt::StrongFocus);
    setSelected(false);
}

void QLeftSideButtonFrame::setImages(const QString &normal, const QString &focus, const QString &selected)
{
    mNormalImage = normal;
    mFocusImage = focus;
    mSelectedImage = selected;
    setSelected(mSelected);
}

void QLeftSideButtonFrame::setSelected(bool selected)
{
    mSelected = selected;
    if (selected) {
        setStyleSheet(QString("QFrame { border-image: url(%1);color:white;outline-width: 0px;margin: 0px;}"
                              "QLabel {border-image:none;background-color:transparent;}")
                          .arg(mSelectedImage));
        return;
    }
    setStyleSheet(QString("QFrame { border-image: url(%1);color: white;outline-width:0px;margin: 0px }"
                          "QFrame:focus{ border-image: url(%2);color: white;outline-width: 0px;margin: 0px }"
                          "QLabel {border-image:none;background-color:transparent;}")
                      .arg(mNormalImage, mFocusImage));
}

void QLeftSideButtonFrame::focusInEvent(QFocusEvent *event)
{
    setCaptionStyle(true);
    QFrame::focusInEvent(event);
}

void QLeftSideButtonFrame::focusOutEvent(QFocusEvent *event)
{
    setCaptionStyle(false);
    QFrame::focusOutEvent(event);
}

// The captions draw no picture of their own over the entry's.
void QLeftSideButtonFrame::setCaptionStyle(bool focused)
{
    const QString style = focused ? "border-image: none;color:black;font-weight: bold;" : "border-image: none";
    for (QLabel *caption : findChildren<QLabel *>())
        caption->setStyleSheet(style);
}
