#pragma once

#include <QList>
#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

// The buttons of a dialog, one of them selected. The dialog keeps the
// focus; the remote's Left and Right move the selection, which wears the
// focus frame while the dialog holds the focus.
class ChoiceButtons
{
public:
    explicit ChoiceButtons(QWidget *focusOwner);

    QPushButton *add(const QString &text, const QSize &size, QWidget *parent);
    void clear();
    void select(int index);
    int selected() const { return mSelected; }
    int count() const { return mButtons.size(); }
    // Left and Right move the selection; false for any other key.
    bool moveSelection(int key);

private:
    QWidget *mFocusOwner;
    QList<QPushButton *> mButtons;
    int mSelected = 0;
};
