/*
 * Prepares a service text for display. It cuts the text to the place's limit or to a shorter
 * length, shows NUL as the replacement character, breaks runs of more than LongWord non-space
 * characters with zero-width spaces, and wraps the result in a first-strong isolate.
 */
#include "showntext.h"

#include <QLabel>

namespace ShownText {

namespace {

const QChar Ellipsis(0x2026);
const QChar FirstStrongIsolate(0x2068);
const QChar PopDirectionalIsolate(0x2069);
const QChar ZeroWidthSpace(0x200B);
// A word longer than this may break anywhere where the place wraps.
const int LongWord = 20;

QString cut(const QString &text, int length)
{
    if (text.size() <= length)
        return text;
    // The ellipsis takes the last place: a length of 10 keeps 9 characters and adds it, and a high
    // surrogate at the cut is dropped so that no pair is split.
    int end = length - 1;
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + Ellipsis;
}

QString breakLongWords(const QString &text)
{
    QString broken;
    broken.reserve(text.size() + text.size() / LongWord);
    int run = 0;
    for (const QChar c : text) {
        // The 21st character of a run starts a new run after a zero-width space, unless it is the
        // low half of a pair, which stays beside its high half.
        run = c.isSpace() ? 0 : run + 1;
        if (run > LongWord && !c.isLowSurrogate()) {
            broken.append(ZeroWidthSpace);
            run = 1;
        }
        broken.append(c);
    }
    return broken;
}

} // namespace

int limit(Place place)
{
    switch (place) {
    case Name:
    case ScreenName:
        return 50;
    case Location:
        return 150;
    case Web:
        return 200;
    case TweetText:
        return 1000;
    }
    return 50;
}

QString plain(const QString &text, Place place, int length)
{
    if (text.isEmpty())
        return text;
    QString shown = cut(text, length < 0 ? limit(place) : qMin(length, limit(place)));
    shown.replace(QChar(0), QChar(QChar::ReplacementCharacter));
    shown = breakLongWords(shown);
    return FirstStrongIsolate + shown + PopDirectionalIsolate;
}

QString html(const QString &text, Place place, int length)
{
    return plain(text, place, length).toHtmlEscaped();
}

void keepWidth(QLabel *label)
{
    QSizePolicy policy = label->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    label->setSizePolicy(policy);
}

} // namespace ShownText
