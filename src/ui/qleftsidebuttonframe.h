#pragma once

#include <QFrame>

// An entry of the side panels of the profile and friends screens: normal,
// focused or selected, with captions that turn black and bold on focus.
class QLeftSideButtonFrame : public QFrame
{
    Q_OBJECT
public:
    explicit QLeftSideButtonFrame(QWidget *parent = nullptr);

    void setSelected(bool selected);
    // Pictures of the normal, focused and selected states; the side
    // panels' middle entries are the default.
    void setImages(const QString &normal, const QString &focus, const QString &selected);
    bool isSelected() const { return mSelected; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setCaptionStyle(bool focused);

    bool mSelected = false;
    QString mNormalImage;
    QString mFocusImage;
    QString mSelectedImage;
};
