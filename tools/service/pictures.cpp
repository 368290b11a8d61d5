/*
 * Draws each user's profile picture as a mirrored block pattern derived from the SHA-1 of the
 * screen name, and keeps the encoded bytes by file name. generate replaces the whole cache and
 * must run before picture can find anything.
 */
#include "pictures.h"

#include "recordwriter.h"
#include "world.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>

namespace {
const int Cells = 5;
}

void Pictures::generate(const World &world)
{
    mPictures.clear();
    for (const WorldUser &user : world.users())
        mPictures.insert(RecordWriter::pictureName(user), draw(user));
}

QByteArray Pictures::picture(const QString &fileName, QByteArray *contentType) const
{
    *contentType = fileName.endsWith(QLatin1String(".png")) ? "image/png" : "image/jpeg";
    return mPictures.value(fileName.toLower());
}

QByteArray Pictures::draw(const WorldUser &user)
{
    const QByteArray hash = QCryptographicHash::hash(user.screenName.toUtf8(), QCryptographicHash::Sha1);
    // Byte 0 sets the hue (0–359) and byte 1 the saturation (150–239); the value is fixed at 170.
    const QColor ink = QColor::fromHsv(quint8(hash.at(0)) * 359 / 255, 150 + quint8(hash.at(1)) % 90, 170);
    QImage image(user.pictureWidth, user.pictureHeight, QImage::Format_RGB32);
    image.fill(QColor(0xf4, 0xf1, 0xea));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // Dividing by Cells + 1 leaves half a cell of margin on each side; a 48-pixel side gives
    // 8-pixel cells starting at 4.
    const qreal cellWidth = qreal(user.pictureWidth) / (Cells + 1);
    const qreal cellHeight = qreal(user.pictureHeight) / (Cells + 1);
    for (int row = 0; row < Cells; ++row) {
        // Only columns 0 to 2 are decided, each by bit 0 of hash bytes 2 to 16. Each filled cell
        // is mirrored, and column 2 mirrors onto itself.
        for (int column = 0; column <= Cells / 2; ++column) {
            if (!(quint8(hash.at(2 + row * 3 + column)) & 1))
                continue;
            for (int x : {column, Cells - 1 - column})
                painter.drawRect(QRectF((x + 0.5) * cellWidth, (row + 0.5) * cellHeight, cellWidth, cellHeight));
        }
    }
    painter.end();

    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    // The quality of 90 affects only JPEG output.
    image.save(&buffer, user.pictureFormat == QLatin1String("png") ? "PNG" : "JPEG", 90);
    return encoded;
}
