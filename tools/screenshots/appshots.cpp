#include "shots.h"

#include "app/startpage.h"

#include <QWidget>

namespace {

void startPage(QWidget *screen)
{
    auto *page = new StartPage(screen);
    page->resize(screen->size());
}

} // namespace

QList<Shot> Shots::appShots()
{
    return {{"start", startPage}};
}
