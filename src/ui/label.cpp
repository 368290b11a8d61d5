/*
 * Scales each picture to the label's size, keeping its aspect, and paints the favourite star over
 * it after QLabel's own painting.
 */
#include "label.h"

#include <QDebug>
#include <QPainter>

Label::Label(QWidget *parent)
    : QLabel(parent)
{
}

void Label::setPixmap(const QPixmap &pixmap)
{
    if (pixmap.isNull()) {
        qDebug() << "Label::setPixmap set NULL";
        return;
    }
    QLabel::setPixmap(pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Label::setFavorite(bool favorite)
{
    mFavorite = favorite;
    update();
}

void Label::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!mFavorite)
        return;
    // A 100-pixel-wide label gets a 40×40 star at x 60, flush with its right edge.
    const int side = width() * 2 / 5;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(width() * 3 / 5, 0, side, side), QPixmap(":/res/murmelo_favorite_star.png"));
}
