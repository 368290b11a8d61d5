#pragma once

#include <QFrame>

// An entry of the side panels of the profile and friends screens: normal or
// selected; the focus frame shows the focus.
class QLeftSideButtonFrame : public QFrame
{
    Q_OBJECT
public:
    explicit QLeftSideButtonFrame(QWidget *parent = nullptr);

    void setSelected(bool selected);
    // Pictures of the normal and selected states; the side panels' middle
    // entries are the default.
    void setImages(const QString &normal, const QString &selected);
    bool isSelected() const { return mSelected; }

private:
    bool mSelected = false;
    QString mNormalImage;
    QString mSelectedImage;
};
