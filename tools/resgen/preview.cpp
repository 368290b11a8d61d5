// murmelo-resgen-preview: pictures for reviewing the artwork, not shipped.
//
//   QT_QPA_PLATFORM=offscreen murmelo-resgen-preview OUTDIR
//
// writes OUTDIR/resgen-sheet.png (every image of the resource file with its
// name and size) and OUTDIR/resgen-mock-*.png (screens at 1280 × 720 and one
// at 1920 × 1080 built from widgets with the client's style sheets).

#include "mockscreens.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTextStream>

namespace {

// The contact sheet is six cells wide at 300 × 200 pixels each, with as many rows as the images
// need.
constexpr int Columns = 6;
constexpr QSize Cell(300, 200);

// Fills area with a two-tone grid of 8-pixel squares, shifted by one square on every other row, so
// transparent parts of an image stand out against it.
void drawChecker(QPainter &painter, const QRect &area)
{
    painter.fillRect(area, QColor(96, 104, 116));
    for (int y = area.top(); y < area.bottom(); y += 8)
        for (int x = area.left() + ((y - area.top()) / 8 % 2) * 8; x < area.right(); x += 16)
            painter.fillRect(QRect(x, y, 8, 8).intersected(area), QColor(116, 124, 136));
}

void drawEntry(QPainter &painter, const QString &name, const QRect &cell)
{
    // Loads each image by name from the compiled-in /res prefix.
    const QPixmap pixmap(":/res/" + name);
    // The tile leaves an 8-pixel margin and keeps 40 pixels at the bottom for the caption.
    const QRect tile = cell.adjusted(8, 8, -8, -40);
    drawChecker(painter, tile);
    // Icons are shown three times their size, pixel for pixel, to judge them.
    QSize shown = pixmap.size();
    if (shown.width() <= 64 && shown.height() <= 64)
        shown *= 3;
    // Anything still too large, whether a tripled icon or a big image, is shrunk to fit with its
    // aspect kept; a 1280×720 image in the 284×152 tile becomes 270×152, and smaller images are
    // never enlarged.
    if (shown.width() > tile.width() || shown.height() > tile.height())
        shown.scale(tile.size(), Qt::KeepAspectRatio);
    const QRect target(tile.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
    painter.drawPixmap(target, pixmap);
    painter.setPen(Qt::white);
    // The caption gives the image's real size, not the size shown.
    painter.drawText(cell.adjusted(8, cell.height() - 38, -8, 0), Qt::AlignHCenter | Qt::TextWordWrap,
                     QString("%1\n%2 × %3").arg(name).arg(pixmap.width()).arg(pixmap.height()));
}

QImage contactSheet()
{
    const QStringList names = QDir(":/res").entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Rounds up, so 13 images give three rows.
    const int rows = (names.size() + Columns - 1) / Columns;
    QImage sheet(Cell.width() * Columns, Cell.height() * rows, QImage::Format_RGB32);
    sheet.fill(QColor(40, 44, 52));
    QPainter painter(&sheet);
    QFont font("FreeSans", 9);
    painter.setFont(font);
    for (int i = 0; i < names.size(); ++i) {
        // Cells fill row by row in name order, with case ignored.
        const QPoint origin((i % Columns) * Cell.width(), (i / Columns) * Cell.height());
        drawEntry(painter, names.at(i), QRect(origin, Cell));
    }
    return sheet;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Sets the default font for every widget that the mock screens build.
    QApplication::setFont(QFont("FreeSans", 20));
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: murmelo-resgen-preview OUTDIR\n";
        return 2;
    }
    // The directory is not created here, so saving into a missing one fails and gives exit status
    // 1.
    const QDir dir(app.arguments().at(1));
    const QSize hd(1280, 720);
    bool ok = contactSheet().save(dir.filePath("resgen-sheet.png"));
    // Each save runs before `&& ok`, so one failure doesn't skip the remaining files; any failure
    // ends with status 1, while wrong arguments give 2.
    ok = MockScreens::home(hd).save(dir.filePath("resgen-mock-home.png")) && ok;
    ok = MockScreens::keyboard(hd).save(dir.filePath("resgen-mock-keyboard.png")) && ok;
    ok = MockScreens::profile(hd).save(dir.filePath("resgen-mock-profile.png")) && ok;
    ok = MockScreens::search(hd).save(dir.filePath("resgen-mock-search.png")) && ok;
    ok = MockScreens::home(QSize(1920, 1080)).save(dir.filePath("resgen-mock-home-1080.png")) && ok;
    return ok ? 0 : 1;
}
