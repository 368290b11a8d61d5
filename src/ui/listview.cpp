/*
 * Styles the list so the selected row shows the focus bar image, and reports the current row on
 * Select.
 */
#include "listview.h"

#include <QKeyEvent>

ListView::ListView(QWidget *parent)
    : QListView(parent)
{
    setStyleSheet(QString("QListView {background-color: transparent; border: 0px;}"
                          "QListView::item {background-color: transparent; color: black; outline-width: 0px;}"
                          "QListView::item:selected {border-image: %1; color: black; outline-width: 0px; "
                          "border-width: 6px;}")
                      .arg("url(:/res/FocusBar.png)"));
}

void ListView::keyPressEvent(QKeyEvent *event)
{
    // Select never reaches QListView, and with no current index the row sent is -1.
    if (event->key() == Qt::Key_Select) {
        emit selectedIndex(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}
