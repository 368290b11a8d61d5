#pragma once

#include "ui/qleftsideframe.h"

#include <QList>

class CountIndicator;
class NameLine;
class QLabel;
class QVBoxLayout;

// The left panel of the profile and friends screens: on top the user's
// picture, name and screen name, then what the screen adds, then its
// entries (tabs). Up and Down move between the entries, OK on one selects
// it and reports indicatorClicked(index).
class SidePanel : public QLeftSideFrame
{
    Q_OBJECT
public:
    explicit SidePanel(QWidget *parent = nullptr);

    void setUser(const QString &photoUrl, const QString &name, const QString &screenName);
    void setCount(int index, int count);
    int count(int index) const;
    // Marks entry index as the tab shown.
    void select(int index);
    int selectedIndex() const { return mSelected; }
    void focusSelected();
    bool hasFocusInside() const;

signals:
    void indicatorClicked(int index);
    void leftSideFocusIn();

public slots:
    void handleIndicatorClick();

protected:
    // The column the subclass fills, below the top area.
    QVBoxLayout *column() const { return mColumn; }
    void addIndicator(CountIndicator *indicator);
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createTop();

    QLabel *mPhotoLabel;
    NameLine *mNameLabel;
    QVBoxLayout *mColumn;
    QList<CountIndicator *> mIndicators;
    int mSelected = 0;
};
