/*
 * Gives a focusable side-panel entry its look through a style sheet whose border image follows the
 * selected state. Both setImages and setSelected rebuild that sheet, and labels inside the frame
 * get no border image.
 */
#include "qleftsidebuttonframe.h"

#include <QLabel>

namespace {

const char NormalImage[] = ":/res/LeftNav_MidBg_Normal.png";
const char SelectedImage[] = ":/res/LeftNav_MidBg_selected.png";

} // namespace

QLeftSideButtonFrame::QLeftSideButtonFrame(QWidget *parent)
    : QFrame(parent)
    , mNormalImage(NormalImage)
    , mSelectedImage(SelectedImage)
{
    setFocusPolicy(Qt::StrongFocus);
    // Applies the normal picture at once, so the frame is never shown without a background.
    setSelected(false);
}

void QLeftSideButtonFrame::setImages(const QString &normal, const QString &selected)
{
    mNormalImage = normal;
    mSelectedImage = selected;
    // Re-applies the current state, so new pictures show at once without changing the selection.
    setSelected(mSelected);
}

void QLeftSideButtonFrame::setSelected(bool selected)
{
    mSelected = selected;
    setStyleSheet(QString("QFrame { border-image: url(%1);color:white;outline-width: 0px;margin: 0px;}"
                          "QLabel {border-image:none;background-color:transparent;}")
                      .arg(selected ? mSelectedImage : mNormalImage));
}
