/*
 * Builds the title row: a logo image and a localised title in white, whose pixel size comes from
 * the configured title font size through UiMetrics.
 */
#include "titlewidget.h"

#include "core/i18n.h"
#include "core/systemconfig.h"
#include "ui/uimetrics.h"

#include <QHBoxLayout>
#include <QLabel>

TitleWidget::TitleWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *logo = new QLabel;
    logo->setPixmap(QPixmap(QStringLiteral(":/res/murmelo_logo.png")));
    auto *title = new QLabel(tr(I18n::getString(I18N_LOGIN, 0)));
    QFont font = title->font();
    font.setPixelSize(UiMetrics::fontPx(SystemConfig::getTitleFontSize()));
    title->setFont(font);
    // Set on this widget, the white WindowText is inherited by both labels.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(logo);
    layout->addWidget(title);
    // Stretches 1 and 15 give the logo 1/16 of the spare width and the title 15/16.
    layout->setStretch(0, 1);
    layout->setStretch(1, 15);
}
