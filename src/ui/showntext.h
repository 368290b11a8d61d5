#pragma once

#include <QString>

class QLabel;

// Every text from the service is cut to what its place can show before it
// is laid out, and isolated, so that no field can freeze the screen, widen
// its layout or reorder the texts beside it. The record keeps the full text;
// only what is shown is changed:
// - cut to the place's length, "…" marking the cut (never inside a
//   surrogate pair);
// - NUL shown as U+FFFD, as any other character the text cannot hold;
// - where the place wraps, a word longer than a line may break anywhere
//   (a zero-width space every few characters);
// - wrapped in a first-strong isolate (U+2068 … U+2069), so that a
//   direction override inside ends with the field.
namespace ShownText {

enum Place { Name, ScreenName, Location, Web, TweetText };

// Characters a place shows at most.
int limit(Place place);
// For a plain-text label or edit; at most length characters when given
// (below the place's limit).
QString plain(const QString &text, Place place, int length = -1);
// For a rich-text label: the plain form, escaped.
QString html(const QString &text, Place place, int length = -1);
// A label that never asks its layout for more width than it is given: one
// line is cut at the label's edge, several lines wrap inside it.
void keepWidth(QLabel *label);

} // namespace ShownText
