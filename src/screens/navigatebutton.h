#pragma once

#include <QLabel>

// One entry of the navigation bar: a caption with a green frame while it has
// the focus and green text while it is the selected entry. OK clicks it.
class NavigateButton : public QLabel
{
    Q_OBJECT
public:
    explicit NavigateButton(const QString &text, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return mSelected; }

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void applyStyle();

    bool mSelected = false;
};
