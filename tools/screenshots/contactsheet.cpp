/*
 * Scales each shot to a thumbnail as it is added and keeps it with its name. save lays them out
 * six to a row, each above its name cut to the thumbnail width, and writes one RGB image.
 */
#include "contactsheet.h"

#include <QPainter>

namespace {

const int Columns = 6;
const int ThumbWidth = 320;
const int Gap = 8;
const int CaptionHeight = 22;

} // namespace

// Thumbnails keep the screen's shape at 320 pixels wide: 1280x720 gives 320x180, and qMax stops a
// zero width from dividing.
ContactSheet::ContactSheet(const QSize &screen)
    : mThumb(ThumbWidth, ThumbWidth * screen.height() / qMax(1, screen.width()))
{
}

void ContactSheet::add(const QString &name, const QImage &shot)
{
    mShots.append({name, shot.scaled(mThumb, Qt::KeepAspectRatio, Qt::SmoothTransformation)});
}

bool ContactSheet::save(const QString &path) const
{
    // Rounds up: seven shots need (7 + 5) / 6 = 2 rows.
    const int rows = (mShots.size() + Columns - 1) / Columns;
    const QSize cell(mThumb.width() + Gap, mThumb.height() + CaptionHeight + Gap);
    QImage sheet(Columns * cell.width() + Gap, qMax(1, rows) * cell.height() + Gap, QImage::Format_RGB32);
    sheet.fill(QColor(40, 40, 40));
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (int i = 0; i < mShots.size(); ++i) {
        const QPoint at(Gap + (i % Columns) * cell.width(), Gap + (i / Columns) * cell.height());
        painter.drawImage(at, mShots.at(i).second);
        const QRect caption(at.x(), at.y() + mThumb.height(), mThumb.width(), CaptionHeight);
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(mShots.at(i).first, Qt::ElideRight, mThumb.width()));
    }
    painter.end();
    return sheet.save(path);
}
