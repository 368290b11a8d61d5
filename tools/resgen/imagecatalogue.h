#pragma once

#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

class QPainter;
class QSizeF;

// Every image of the client's resource file: its file name (kept exactly as
// the client asks for it, blanks included), the size it is drawn at, and
// whether it is opaque (saved without an alpha channel).
struct ImageEntry
{
    QString name;
    QSize size;
    bool opaque = false;
    std::function<void(QPainter &, const QSizeF &)> paint;
};

namespace ImageCatalogue {

QVector<ImageEntry> images();

} // namespace ImageCatalogue
