#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Writes JSON text directly, so that 64-bit integers keep every digit
// (a JSON document object would turn them into doubles). Commas between
// members and elements are placed automatically.
class JsonWriter
{
public:
    JsonWriter &beginObject();
    JsonWriter &endObject();
    JsonWriter &beginArray();
    JsonWriter &endArray();
    JsonWriter &key(const char *name);
    JsonWriter &key(const QString &name);

    JsonWriter &value(const QString &text);
    JsonWriter &value(const char *text);
    JsonWriter &value(qint64 number);
    JsonWriter &value(int number);
    JsonWriter &value(bool flag);
    JsonWriter &null();
    // A number id, or null when it is 0 (the "none" of the records).
    JsonWriter &idOrNull(qint64 id);
    // The text of a number id, or null when it is 0.
    JsonWriter &idTextOrNull(qint64 id);

    QByteArray text() const;

private:
    void separate();
    void writeString(const QString &text);
    void open(char bracket);
    void close(char bracket);

    QByteArray mText;
    QVector<bool> mFirst;
    bool mAfterKey = false;
};
