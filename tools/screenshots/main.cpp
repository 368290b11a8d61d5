/*
 * Renders every shot to a PNG in the folder given first on the command line and gathers them all
 * on one contact sheet. The optional second argument sets the screen size and the third sets the
 * text scale. The offscreen platform is chosen before the application exists. The screen size and
 * text-scale config are set before UiLook::apply and before any shot builds widgets. It returns 0
 * only if every file was written, 1 otherwise, and 2 when the folder argument is missing.
 */
#include "contactsheet.h"
#include "shots.h"

#include "app/mainapplication.h"
#include "core/systemconfig.h"
#include "ui/uilook.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

namespace {

QSize screenSize(const QStringList &args)
{
    static const QRegularExpression pattern("^(\\d+)x(\\d+)$");
    // args.value(2) is empty when the argument is absent. For example, 1920x1080 gives 1920 by
    // 1080, and anything that does not match gives 1280x720.
    const QRegularExpressionMatch match = pattern.match(args.value(2));
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize(1280, 720);
}

// The viewer's text size the shots are taken at (1.0 unless given).
QString textScale(const QStringList &args)
{
    // Passed through unchecked; the same string also goes into the contact sheet's file name.
    return args.value(3, QStringLiteral("1.0"));
}

// Takes the shots at the given text size: the settings in use, copied into
// folder with the size set. Every shot's own settings start from these.
void useTextScale(const QString &scale, const QTemporaryDir &folder)
{
    const QString config = folder.filePath(QStringLiteral("screenshots.ini"));
    QFile::copy(SystemConfig::configFile(), config);
    {
        QSettings settings(config, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Display/TextScale"), scale.toDouble());
    }
    SystemConfig::setConfigFile(config);
}

// The TV background the client's windows are drawn over.
class Screen : public QWidget
{
public:
    explicit Screen(const QSize &size) { setFixedSize(size); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), QPixmap(":/res/murmelo_background.png"));
    }
};

bool render(const Shot &shot, const QSize &size, const QDir &folder, ContactSheet &sheet)
{
    // Lives on the stack, so the widgets a shot parents to it are deleted on return and the next
    // shot starts bare.
    Screen screen(size);
    shot.build(&screen);
    screen.show();
    QCoreApplication::processEvents();
    const QString path = folder.filePath(QString("%1.png").arg(shot.name));
    const QImage image = screen.grab().toImage();
    sheet.add(shot.name, image);
    const bool saved = image.save(path);
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << '\n';
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before MainApplication is constructed, which is when the platform plugin is picked.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    MainApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: murmelo-screenshots <folder> [WIDTHxHEIGHT [TEXTSCALE]]\n";
        return 2;
    }
    const QSize size = screenSize(args);
    SystemConfig::setScreenWidth(size.width());
    SystemConfig::setScreenHeight(size.height());
    // Kept until main returns, because the config file inside it stays in use for every shot.
    const QTemporaryDir configFolder;
    useTextScale(textScale(args), configFolder);
    UiLook::apply();
    QDir folder(args.at(1));
    folder.mkpath(".");

    bool ok = true;
    const QList<Shot> shots =
        Shots::appShots() + Shots::keyboardShots() + Shots::toolkitShots() + Shots::accountShots() + Shots::mainShots()
        + Shots::searchShots() + Shots::messageShots() + Shots::profileShots();
    ContactSheet sheet(size);
    for (const Shot &shot : shots)
        ok = render(shot, size, folder, sheet) && ok;
    const QString sheetPath = folder.filePath(
        QString("contact-sheet-%1x%2-text-%3.png").arg(size.width()).arg(size.height()).arg(textScale(args)));
    const bool sheetSaved = sheet.save(sheetPath);
    QTextStream(stdout) << (sheetSaved ? "wrote " : "could not write ") << sheetPath << '\n';
    return ok && sheetSaved ? 0 : 1;
}
