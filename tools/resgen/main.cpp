// murmelo-resgen: draws every image of the client's resource file.
//
//   QT_QPA_PLATFORM=offscreen murmelo-resgen OUTDIR
//
// writes the PNG files and res.qrc into OUTDIR (the repository keeps them in
// res/). Running it twice gives byte-identical files.

#include "resourcewriter.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: murmelo-resgen OUTDIR\n";
        return 2;
    }
    const int failures = ResourceWriter::writeAll(args.at(1));
    return failures == 0 ? 0 : 1;
}
