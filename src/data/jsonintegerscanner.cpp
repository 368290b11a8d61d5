/*
 * Validates JSON with a state machine. scan() skips blanks and calls step(), which chooses a
 * reader from what the grammar expects next: a value, a key, a colon, a comma or a closer. Each
 * reader advances mPos and sets the next expectation. Openers are pushed on mOpen and popped by
 * close(). afterValue() chooses CommaOrClose inside a container and Nothing at top level.
 * readNumber() records integer spans as it passes them.
 */
#include "jsonintegerscanner.h"

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHexDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

JsonIntegerScanner::JsonIntegerScanner(const QString &json)
    : mJson(json)
{
}

bool JsonIntegerScanner::scan()
{
    Expect expect = Expect::Value;
    // Blanks are skipped before every step and after the last one, so surrounding whitespace
    // passes. Text of only blanks never steps and ends at Value, which returns false.
    for (skipBlanks(); mPos < mJson.size(); skipBlanks()) {
        if (!step(&expect))
            return false;
    }
    // Nothing means one top-level value was read and every bracket was closed. For example, "[1"
    // ends at CommaOrClose and fails.
    return expect == Expect::Nothing;
}

bool JsonIntegerScanner::step(Expect *expect)
{
    const QChar c = at(mPos);
    // Closers are accepted only right after an opener or a value. So "[]" passes, but "[1,]" fails
    // because a comma leads to Value or Key.
    const bool closer = c == QLatin1Char(']') || c == QLatin1Char('}');
    switch (*expect) {
    case Expect::ValueOrClose:
        return closer ? close(c, expect) : readValue(expect);
    case Expect::Value:
        return readValue(expect);
    case Expect::KeyOrClose:
        return closer ? close(c, expect) : readKey(expect);
    case Expect::Key:
        return readKey(expect);
    case Expect::Colon:
        if (c != QLatin1Char(':'))
            return false;
        ++mPos;
        *expect = Expect::Value;
        return true;
    case Expect::CommaOrClose:
        // Anything but a comma goes to close(), which rejects a non-closer. For example, "[1 2]"
        // fails at the 2.
        if (c != QLatin1Char(','))
            return close(c, expect);
        ++mPos;
        *expect = mOpen.last() == QLatin1Char('[') ? Expect::Value : Expect::Key;
        return true;
    // Any character after the complete top-level value, as in "1 2", falls through to false.
    case Expect::Nothing:
        break;
    }
    return false;
}

void JsonIntegerScanner::skipBlanks()
{
    // at() returns QChar() past the end, which is not blank, so the loop stops there.
    while (isBlank(at(mPos)))
        ++mPos;
}

bool JsonIntegerScanner::readValue(Expect *next)
{
    const QChar c = at(mPos);
    if (c == QLatin1Char('[') || c == QLatin1Char('{')) {
        mOpen.append(c);
        ++mPos;
        *next = c == QLatin1Char('[') ? Expect::ValueOrClose : Expect::KeyOrClose;
        return true;
    }
    *next = afterValue();
    if (c == QLatin1Char('"'))
        return readString();
    if (c == QLatin1Char('-') || isAsciiDigit(c))
        return readNumber();
    // readWord compares exactly, so "tru" or "True" is rejected.
    return readWord(QStringLiteral("true")) || readWord(QStringLiteral("false")) || readWord(QStringLiteral("null"));
}

bool JsonIntegerScanner::readKey(Expect *next)
{
    *next = Expect::Colon;
    // Member names go through readString only, so digits in a key are never recorded as integers.
    return at(mPos) == QLatin1Char('"') && readString();
}

bool JsonIntegerScanner::close(QChar closer, Expect *next)
{
    // Fails on a closer with nothing open, such as "]", or on a mismatched kind, such as "[}".
    const bool matches = !mOpen.isEmpty()
                         && ((closer == QLatin1Char(']') && mOpen.last() == QLatin1Char('['))
                             || (closer == QLatin1Char('}') && mOpen.last() == QLatin1Char('{')));
    if (!matches)
        return false;
    mOpen.removeLast();
    ++mPos;
    *next = afterValue();
    return true;
}

bool JsonIntegerScanner::readString()
{
    for (++mPos; mPos < mJson.size(); ++mPos) {
        const QChar c = at(mPos);
        if (c == QLatin1Char('"')) {
            ++mPos;
            return true;
        }
        // Raw control characters are not allowed inside a string.
        if (c.unicode() < 0x20)
            return false;
        if (c != QLatin1Char('\\'))
            continue;
        // A backslash at the end of the text reads QChar(), which fails both escape tests.
        const QChar escaped = at(++mPos);
        if (escaped == QLatin1Char('u')) {
            for (int i = 0; i < 4; ++i) {
                if (!isHexDigit(at(++mPos)))
                    return false;
            }
        } else if (!QStringLiteral("\"\\/bfnrt").contains(escaped)) {
            return false;
        }
    }
    // The text ended before the closing quote.
    return false;
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, ASCII digits only.
bool JsonIntegerScanner::readNumber()
{
    const int start = mPos;
    if (at(mPos) == QLatin1Char('-'))
        ++mPos;
    // A leading zero takes no further digits. In "01" the number is 0, and step() then rejects the
    // 1.
    if (at(mPos) == QLatin1Char('0'))
        ++mPos;
    else if (!readDigits())
        return false;
    bool integer = true;
    if (at(mPos) == QLatin1Char('.')) {
        ++mPos;
        if (!readDigits())
            return false;
        integer = false;
    }
    if (at(mPos) == QLatin1Char('e') || at(mPos) == QLatin1Char('E')) {
        ++mPos;
        if (at(mPos) == QLatin1Char('+') || at(mPos) == QLatin1Char('-'))
            ++mPos;
        if (!readDigits())
            return false;
        integer = false;
    }
    // Spans are half-open and include the sign. For example, "-12" starting at 5 gives (5, 8).
    if (integer)
        mIntegers.append(qMakePair(start, mPos));
    return true;
}

bool JsonIntegerScanner::readDigits()
{
    const int start = mPos;
    while (isAsciiDigit(at(mPos)))
        ++mPos;
    // True only if at least one digit was read, so "-", "1." and "1e" fail.
    return mPos > start;
}

bool JsonIntegerScanner::readWord(const QString &word)
{
    // Near the end the reference is shorter than the word, so the comparison fails.
    if (mJson.midRef(mPos, word.size()) != word)
        return false;
    mPos += word.size();
    return true;
}
