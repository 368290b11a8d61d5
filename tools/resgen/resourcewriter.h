#pragma once

#include "imagecatalogue.h"

#include <QImage>
#include <QString>
#include <QVector>

// Renders the catalogue and writes it out. Output is byte-for-byte the same
// on every run: no text chunks, fixed resolution and compression.
namespace ResourceWriter {

QImage render(const ImageEntry &entry);
bool writeImage(const QImage &image, const QString &path);
bool writeQrc(const QVector<ImageEntry> &entries, const QString &path);

// Writes every image and res.qrc into dir; returns the number of failures.
int writeAll(const QString &dir);

} // namespace ResourceWriter
