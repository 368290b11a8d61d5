/*
 * Writes compact JSON by appending text in call order. mFirst holds one flag for each open object
 * or array, and separate uses it to put a comma before every element but the first. mAfterKey
 * stops a comma from coming between a key and its value. Nesting is not checked, so callers must
 * balance begin and end calls.
 */
#include "jsonwriter.h"

JsonWriter &JsonWriter::beginObject()
{
    open('{');
    return *this;
}

JsonWriter &JsonWriter::endObject()
{
    close('}');
    return *this;
}

JsonWriter &JsonWriter::beginArray()
{
    open('[');
    return *this;
}

JsonWriter &JsonWriter::endArray()
{
    close(']');
    return *this;
}

JsonWriter &JsonWriter::key(const char *name)
{
    return key(QString::fromLatin1(name));
}

JsonWriter &JsonWriter::key(const QString &name)
{
    separate();
    writeString(name);
    mText += ':';
    // The value that follows the key must not get a comma of its own.
    mAfterKey = true;
    return *this;
}

JsonWriter &JsonWriter::value(const QString &text)
{
    separate();
    writeString(text);
    return *this;
}

void JsonWriter::writeString(const QString &text)
{
    mText += '"';
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        if (c >= 0x80) {
            // A run of non-ASCII characters at once, so surrogate pairs stay whole.
            int end = i + 1;
            while (end < text.size() && text.at(end).unicode() >= 0x80)
                ++end;
            mText += text.midRef(i, end - i).toUtf8();
            i = end - 1;
        } else if (c == '"' || c == '\\') {
            mText += '\\';
            mText += char(c);
        } else if (c == '\n') {
            mText += "\\n";
        } else if (c < 0x20) {
            mText += "\\u" + QByteArray::number(c, 16).rightJustified(4, '0');
        } else {
            mText += char(c);
        }
    }
    mText += '"';
}

JsonWriter &JsonWriter::value(const char *text)
{
    return value(QString::fromUtf8(text));
}

JsonWriter &JsonWriter::value(qint64 number)
{
    separate();
    mText += QByteArray::number(number);
    return *this;
}

JsonWriter &JsonWriter::value(int number)
{
    return value(qint64(number));
}

JsonWriter &JsonWriter::value(bool flag)
{
    separate();
    mText += flag ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::null()
{
    separate();
    mText += "null";
    return *this;
}

JsonWriter &JsonWriter::idOrNull(qint64 id)
{
    // An id of 0 is written as null. Any other id is written as a JSON number.
    return id ? value(id) : null();
}

JsonWriter &JsonWriter::idTextOrNull(qint64 id)
{
    // Writes the id as a quoted string, so {"id_str":"123"} for 123, and an id of 0 as null.
    return id ? value(QString::number(id)) : null();
}

QByteArray JsonWriter::text() const
{
    return mText;
}

// For [1,2], the 1 only clears the open array's first flag, and the 2 finds it cleared and writes
// the comma. At the top level, with no container open, nothing is written.
void JsonWriter::separate()
{
    if (mAfterKey) {
        mAfterKey = false;
        return;
    }
    if (mFirst.isEmpty())
        return;
    if (!mFirst.last())
        mText += ',';
    mFirst.last() = false;
}

void JsonWriter::open(char bracket)
{
    separate();
    mText += bracket;
    mFirst.append(true);
}

void JsonWriter::close(char bracket)
{
    mText += bracket;
    // A close with no open container still writes its bracket and leaves the stack empty.
    if (!mFirst.isEmpty())
        mFirst.removeLast();
}
