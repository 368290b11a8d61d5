#pragma once

#include <QList>
#include <QWidget>

class NavigateButton;

// The navigation bar: the logo and the six entries Home, Profile, Message,
// Friends, Search and Logout. Left and Right move the focus between the
// entries (the selection stays), OK selects the focused one and reports it.
class NavigateWidget : public QWidget
{
    Q_OBJECT
public:
    enum Entry { Home = 0, Profile = 1, Message = 2, Friends = 3, Search = 4, Logout = 5 };

    explicit NavigateWidget(QWidget *parent = nullptr);

    // Both make entry i the only chosen one and focus it.
    void select(int i);
    void focusEntry(int i);
    bool entryHasFocus(int i) const;
    int currentIndex() const { return mIndex; }
    int selectedIndex() const;

signals:
    void navigateClicked(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private slots:
    void handleButtonClick();

private:
    void markChosen(int i);

    QList<NavigateButton *> mButtons;
    int mIndex = 0;
};
