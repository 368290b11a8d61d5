/*
 * Declares the drawing entry points the resource generator calls, one per kind of image, grouped
 * by the source file that defines them. Each takes a painter and the image size. Look picks the
 * state of a control and NavShape the form of a navigation piece.
 */
#pragma once

#include <QRgb>
#include <QSizeF>

// A forward declaration is enough because the functions only take a painter by reference.
class QPainter;

// One function per kind of image. Each draws into a canvas of the given size
// whose origin is the top-left corner; antialiasing is already on.
namespace Drawers {

// Focus and Selected get their own panels in controls.cpp, which draws any other value as Normal.
enum class Look { Normal, Focus, Selected };
// navPiece draws Band across its whole canvas with square corners, and Pill inset by 3 px and
// rounded.
enum class NavShape { Band, Pill };

// Large surfaces (surfaces.cpp).
void background(QPainter &painter, const QSizeF &size);
void contentPanel(QPainter &painter, const QSizeF &size);
void titleBar(QPainter &painter, const QSizeF &size);
void rightPanel(QPainter &painter, const QSizeF &size);
void sidePanel(QPainter &painter, const QSizeF &size);
void sideHeader(QPainter &painter, const QSizeF &size);
void helpBar(QPainter &painter, const QSizeF &size);
void separator(QPainter &painter, const QSizeF &size);
void scrollHandle(QPainter &painter, const QSizeF &size);
void scrollTrack(QPainter &painter, const QSizeF &size);

// Controls and focus marks (controls.cpp).
void button(QPainter &painter, const QSizeF &size, Look look);
void keyCap(QPainter &painter, const QSizeF &size, Look look);
void inputBox(QPainter &painter, const QSizeF &size, Look look);
void inputArea(QPainter &painter, const QSizeF &size);
void topButton(QPainter &painter, const QSizeF &size, Look look);
void listFocus(QPainter &painter, const QSizeF &size);
void focusBar(QPainter &painter, const QSizeF &size);
void navPiece(QPainter &painter, const QSizeF &size, Look look, NavShape shape);
void searchButton(QPainter &painter, const QSizeF &size, Look look);
void userButton(QPainter &painter, const QSizeF &size, Look look);

// Icons (icons.cpp).
void colourKey(QPainter &painter, const QSizeF &size, QRgb color);
void okKey(QPainter &painter, const QSizeF &size);
void returnKey(QPainter &painter, const QSizeF &size);
void finishKey(QPainter &painter, const QSizeF &size);
void keyboardArrow(QPainter &painter, const QSizeF &size, qreal degrees);
void keyboardEnter(QPainter &painter, const QSizeF &size);
void keyboardSpace(QPainter &painter, const QSizeF &size);
void avatar(QPainter &painter, const QSizeF &size, bool failed);
void favoriteStar(QPainter &painter, const QSizeF &size);
void waitPanel(QPainter &painter, const QSizeF &size);

// Brand (logo.cpp).
void logo(QPainter &painter, const QSizeF &size);

} // namespace Drawers
