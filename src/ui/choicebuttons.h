#pragma once

#include <QList>
#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

// The buttons of a dialog, one of them selected. The dialog keeps the
// focus; the remote's Left and Right move the selection, which is shown by
// the buttons' style sheets alone.
class ChoiceButtons
{
public:
    ChoiceButtons(const QString &selectedStyle, const QString &normalStyle);

    QPushButton *add(const QString &text, const QSize &size, QWidget *parent);
    void clear();
    void select(int index);
    int selected() const { return mSelected; }
    int count() const { return mButtons.size(); }
    // Left and Right move the selection; false for any other key.
    bool moveSelection(int key);

private:
    QString mSelectedStyle;
    QString mNormalStyle;
    QList<QPushButton *> mButtons;
    int mSelected = 0;
};
