#pragma once

#include <QPainterPath>
#include <QRectF>

// Line-art and solid symbols, each laid out in a 32 × 32 box and mapped onto
// the rectangle given, so an icon keeps its proportions at any size.
namespace Glyphs {

// Stroked shapes.
QPainterPath arrowRight(const QRectF &box);
QPainterPath lineBreak(const QRectF &box);
QPainterPath spaceBar(const QRectF &box);
QPainterPath returnArrow(const QRectF &box);
QPainterPath okLetters(const QRectF &box);
QPainterPath tick(const QRectF &box);
QPainterPath magnifierRing(const QRectF &box);
QPainterPath magnifierHandle(const QRectF &box);

// Filled shapes.
QPainterPath person(const QRectF &box);
QPainterPath star(const QRectF &box);

} // namespace Glyphs
