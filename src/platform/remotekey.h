#pragma once

#include <Qt>

// The remote control's keys, as the platform delivers them in key events
// (the desktop key filter makes PC keys into the same codes). Every other
// file names these keys only through this header. The road a key takes from
// here to the code that acts on it is written in docs/ARCHITECTURE.md
// ("How a key travels").
namespace RemoteKey {

constexpr Qt::Key Ok = Qt::Key_Select;
constexpr Qt::Key Return = Qt::Key_Back;
constexpr Qt::Key Red = Qt::Key_Calculator;
constexpr Qt::Key Green = Qt::Key_AddFavorite;
constexpr Qt::Key Yellow = Qt::Key_Zoom;
constexpr Qt::Key Blue = Qt::Key_News;
// Ends the text being typed on the input form.
constexpr Qt::Key Finish = Qt::Key_OpenUrl;

} // namespace RemoteKey
