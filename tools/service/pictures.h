#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class World;
struct WorldUser;

// The users' profile pictures, drawn once from each screen name (a
// symmetric block pattern, the same on every run) and kept encoded.
class Pictures
{
public:
    void generate(const World &world);
    // The encoded picture for a file name as given by RecordWriter::pictureName;
    // empty when unknown.
    QByteArray picture(const QString &fileName, QByteArray *contentType) const;

    static QByteArray draw(const WorldUser &user);

private:
    QHash<QString, QByteArray> mPictures;
};
