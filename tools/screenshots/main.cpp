#include "shots.h"

#include "app/mainapplication.h"
#include "core/systemconfig.h"
#include "ui/uimetrics.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextStream>
#include <QWidget>

namespace {

QSize screenSize(const QStringList &args)
{
    static const QRegularExpression pattern("^(\\d+)x(\\d+)$");
    const QRegularExpressionMatch match = pattern.match(args.value(2));
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize(1280, 720);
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

bool render(const Shot &shot, const QSize &size, const QDir &folder)
{
    Screen screen(size);
    shot.build(&screen);
    screen.show();
    QCoreApplication::processEvents();
    const QString path = folder.filePath(QString("%1.png").arg(shot.name));
    const bool saved = screen.grab().save(path);
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << '\n';
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    MainApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: murmelo-screenshots <folder> [WIDTHxHEIGHT]\n";
        return 2;
    }
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Free Sans"));
    QApplication::setFont(font);

    const QSize size = screenSize(args);
    SystemConfig::setScreenWidth(size.width());
    SystemConfig::setScreenHeight(size.height());
    UiMetrics::applyAppFont();
    QDir folder(args.at(1));
    folder.mkpath(".");

    bool ok = true;
    const QList<Shot> shots =
        Shots::appShots() + Shots::keyboardShots() + Shots::toolkitShots() + Shots::accountShots() + Shots::mainShots()
        + Shots::searchShots() + Shots::messageShots() + Shots::profileShots();
    for (const Shot &shot : shots)
        ok = render(shot, size, folder) && ok;
    return ok ? 0 : 1;
}
