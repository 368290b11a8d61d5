#pragma once

#include <QByteArray>
#include <QString>

class World;

// Reads and writes a world as JSON. Ids are JSON numbers written with all
// their digits (the reader keeps 64-bit integers exact); times are ISO 8601
// in UTC.
class WorldFile
{
public:
    static bool load(const QString &path, World *world, QString *error);
    static bool parse(const QByteArray &json, World *world, QString *error);
    static bool save(const QString &path, const World &world);
    static QByteArray toJson(const World &world);
};
