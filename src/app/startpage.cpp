/*
 * Builds the start page as a centred column: logo, menu title, account and version. The column is
 * pushed down by the stretches and framed by the configured borders. The logo picture and the
 * background are set only when the widget is resized, because both depend on its size.
 */
#include "startpage.h"

#include "account/accountmanagerhelper.h"
#include "account/accountscreen.h"
#include "core/i18n.h"
#include "core/systemconfig.h"

#include <QCoreApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

StartPage::StartPage(QWidget *parent)
    : QWidget(parent)
    , mLogo(new QLabel)
{
    auto *title = new QLabel(tr(I18n::getString(I18N_MENU, 0)));
    QFont titleFont = title->font();
    titleFont.setPointSize(SystemConfig::getTitleFontSize());
    title->setFont(titleFont);
    const QString screenName = AccountManagerHelper::getUserName();
    // With no signed-in name the label stays empty rather than showing a bare "@".
    auto *account = new QLabel(screenName.isEmpty() ? QString() : QStringLiteral("@") + screenName);
    auto *version = new QLabel(QCoreApplication::applicationVersion());
    // The logo label is created empty in the initialiser list and gets its pixmap in resizeEvent.
    for (QLabel *label : {mLogo, title, account, version})
        label->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(SystemConfig::getBorderLeft(), SystemConfig::getBorderTop(),
                               SystemConfig::getBorderRight(), SystemConfig::getBorderBottom());
    // The 2:3 stretch split leaves less free space above the group than below it, with the version
    // line at the bottom.
    layout->addStretch(2);
    layout->addWidget(mLogo);
    layout->addWidget(title);
    layout->addWidget(account);
    layout->addStretch(3);
    layout->addWidget(version);
}

void StartPage::resizeEvent(QResizeEvent *event)
{
    // The background is painted again for every new size.
    AccountScreen::paintBackground(this, event->size());
    // The logo takes a fifth of the page height: a 1080-pixel page gives a 216-pixel logo, scaled
    // from the resource with its aspect kept.
    const int logoHeight = event->size().height() / 5;
    mLogo->setPixmap(QPixmap(QStringLiteral(":/res/murmelo_logo.png"))
                         .scaledToHeight(logoHeight, Qt::SmoothTransformation));
    QWidget::resizeEvent(event);
}
