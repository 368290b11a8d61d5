#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

// Contrast of two colours by their relative luminance, from 1 to 21.
double contrastRatio(QRgb a, QRgb b);

// How a focus frame of the given width, drawn just inside the item's
// rectangle, stands out in grabs of the window with and without the focus:
// for each side the best of its outer edge, its middle and its inner edge
// against the pixels just outside the item, just inside the frame and the
// same pixels unfocused; the least over sampled points of the four sides.
struct FrameContrast {
    double surroundings = 0;
    double item = 0;
    double unfocused = 0;
};
FrameContrast frameContrast(const QImage &focused, const QImage &unfocused, const QRect &item, int width);
