#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// Checks in one pass that a text is strict JSON and notes where each integer
// in a value position (not a member name) starts and ends. Open arrays and
// objects are kept on an explicit stack, so nesting costs memory in
// proportion to the text and never call depth. The text must outlive the
// scanner.
class JsonIntegerScanner
{
public:
    explicit JsonIntegerScanner(const QString &json);

    // True when the whole text is one strict JSON value.
    bool scan();
    // Start and end of each integer found by scan(), in text order.
    const QVector<QPair<int, int>> &integers() const { return mIntegers; }

private:
    enum class Expect { Value, ValueOrClose, Key, KeyOrClose, Colon, CommaOrClose, Nothing };

    QChar at(int i) const { return i < mJson.size() ? mJson.at(i) : QChar(); }
    bool step(Expect *expect);
    void skipBlanks();
    bool readValue(Expect *next);
    bool readKey(Expect *next);
    bool readString();
    bool readNumber();
    bool readDigits();
    bool readWord(const QString &word);
    bool close(QChar closer, Expect *next);
    Expect afterValue() const { return mOpen.isEmpty() ? Expect::Nothing : Expect::CommaOrClose; }

    const QString &mJson;
    int mPos = 0;
    QVector<QChar> mOpen;
    QVector<QPair<int, int>> mIntegers;
};
