/*
 * Builds a screen with a centred caption from the navigation-bar strings over a blank page. Both
 * sit in a right-side frame that fills the widget without margins.
 */
#include "comingwidget.h"

#include "core/i18n.h"
#include "core/systemconfig.h"
#include "ui/blankpagewidget.h"
#include "ui/qrightsideframe.h"

#include <QLabel>
#include <QVBoxLayout>

ComingWidget::ComingWidget(int navigateIndex, QWidget *parent)
    : ContentUIWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The caption is looked up by navigation index and then passed through tr.
    auto *title = new QLabel(tr(I18n::getString(I18N_MENU, navigateIndex)));
    QFont font = title->font();
    font.setPointSize(SystemConfig::getTitleFontSize());
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("border-image:none; background-color: transparent; color: black;"));

    auto *frame = new QRightSideFrame;
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(title);
    frameLayout->addWidget(new BlankPageWidget(nullptr, false), 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}

bool ComingWidget::isLoaded()
{
    // There is nothing to fetch, so the screen counts as loaded at once.
    return true;
}

void ComingWidget::initContents()
{
    // Emits showShortcut straight away, since no data has to arrive first.
    emit showShortcut();
}
