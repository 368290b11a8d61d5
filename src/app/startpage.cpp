#include "startpage.h"

#include "i18n.h"
#include "systemconfig.h"

#include <QCoreApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

StartPage::StartPage(QWidget *parent)
    : QWidget(parent)
    , mLogo(new QLabel)
{
    auto *title = new QLabel(tr(I18n::getString(I18N_LOGIN, 0)));
    QFont titleFont = title->font();
    titleFont.setPointSize(SystemConfig::getTitleFontSize());
    title->setFont(titleFont);
    auto *version = new QLabel(QCoreApplication::applicationVersion());
    for (QLabel *label : {mLogo, title, version})
        label->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(SystemConfig::getBorderLeft(), SystemConfig::getBorderTop(),
                               SystemConfig::getBorderRight(), SystemConfig::getBorderBottom());
    layout->addStretch(2);
    layout->addWidget(mLogo);
    layout->addWidget(title);
    layout->addStretch(3);
    layout->addWidget(version);
}

void StartPage::resizeEvent(QResizeEvent *event)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setBrush(QPalette::Window,
                     QPixmap(QStringLiteral(":/res/murmelo_background.png"))
                         .scaled(event->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    setPalette(palette);
    setAutoFillBackground(true);
    const int logoHeight = event->size().height() / 5;
    mLogo->setPixmap(QPixmap(QStringLiteral(":/res/murmelo_logo.png"))
                         .scaledToHeight(logoHeight, Qt::SmoothTransformation));
    QWidget::resizeEvent(event);
}
