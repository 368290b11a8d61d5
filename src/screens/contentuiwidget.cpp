#include "contentuiwidget.h"

#include "data/datahunter.h"
#include "platform/remotekey.h"

ContentUIWidget::ContentUIWidget(QWidget *parent)
    : QWidget(parent)
    , mDataHunter(std::make_unique<DataHunter>())
{
}

ContentUIWidget::~ContentUIWidget() = default;

bool ContentUIWidget::handleColourKey(int key)
{
    switch (key) {
    case RemoteKey::Blue:
        onBlueKey();
        return true;
    case RemoteKey::Yellow:
        onYellowKey();
        return true;
    case RemoteKey::Green:
        onGreenKey();
        return true;
    default:
        return false;
    }
}

// An overlay becomes a child of its anchor's parent: the screen's parent
// is the anchor, so the overlay is a child of the main screen.
QWidget *ContentUIWidget::popupAnchor()
{
    return parentWidget() ? parentWidget() : this;
}

void ContentUIWidget::showShortcutImp()
{
    emit showShortcut();
}

void ContentUIWidget::hideShortcutImp()
{
    emit hideShortcut();
}

bool ContentUIWidget::isLoaded()
{
    return false;
}

void ContentUIWidget::initContents()
{
}

void ContentUIWidget::onBlueKey()
{
}

void ContentUIWidget::onYellowKey()
{
}

void ContentUIWidget::onGreenKey()
{
}

bool ContentUIWidget::onReturnKey()
{
    return false;
}
