#include "framecontrast.h"

#include <QtMath>

#include <algorithm>

namespace {

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb rgb)
{
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// One point of a side: its outermost pixel, one in the middle of the frame
// and its innermost pixel, and the steps that lead outwards and inwards.
struct Probe {
    QList<QPoint> bands;
    QPoint outside;
    QPoint inside;
};

// A probe at (x, y) on a side whose inward step is (dx, dy).
Probe probe(int x, int y, int dx, int dy, int width)
{
    const auto at = [&](int depth) { return QPoint(x + dx * depth, y + dy * depth); };
    return {{at(0), at(width / 2), at(width - 1)}, at(-1), at(width)};
}

QList<Probe> probes(const QRect &item, int width)
{
    QList<Probe> list;
    for (int part = 1; part <= 3; ++part) {
        const int x = item.left() + item.width() * part / 4;
        const int y = item.top() + item.height() * part / 4;
        list.append(probe(x, item.top(), 0, 1, width));
        list.append(probe(x, item.bottom(), 0, -1, width));
        list.append(probe(item.left(), y, 1, 0, width));
        list.append(probe(item.right(), y, -1, 0, width));
    }
    return list;
}

// The strongest contrast of any band of the frame against a colour.
double best(const QImage &image, const Probe &probe, QRgb against)
{
    double most = 1;
    for (const QPoint &point : probe.bands)
        most = std::max(most, contrastRatio(image.pixel(point), against));
    return most;
}

// How much the strongest-changed band of the frame differs from the
// unfocused look at the same place.
double change(const QImage &focused, const QImage &unfocused, const Probe &probe)
{
    double most = 1;
    for (const QPoint &point : probe.bands)
        most = std::max(most, contrastRatio(focused.pixel(point), unfocused.pixel(point)));
    return most;
}

} // namespace

double contrastRatio(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

FrameContrast frameContrast(const QImage &focused, const QImage &unfocused, const QRect &item, int width)
{
    FrameContrast result{21, 21, 21};
    for (const Probe &probe : probes(item, width)) {
        if (focused.rect().contains(probe.outside))
            result.surroundings = std::min(result.surroundings, best(focused, probe, focused.pixel(probe.outside)));
        result.item = std::min(result.item, best(focused, probe, focused.pixel(probe.inside)));
        result.unfocused = std::min(result.unfocused, change(focused, unfocused, probe));
    }
    return result;
}
