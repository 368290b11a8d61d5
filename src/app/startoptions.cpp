/*
 * Reads the program's own options from the raw argument list before any application object exists.
 * Each argument that has one after it is taken as a name, with the next argument as its value.
 * Names it does not know are ignored, and a later repeat of an option overrides an earlier one.
 */
#include "startoptions.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

QSize parseSize(const QString &text)
{
    // For example, "1280x720" gives QSize(1280, 720). Text of any other shape is logged and gives
    // an invalid QSize(). A number too long for an int reads as 0.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)x(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        qWarning() << "StartOptions: --window wants WIDTHxHEIGHT, got" << text;
        return QSize();
    }
    return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

} // namespace

StartOptions StartOptions::parse(int argc, char **argv)
{
    StartOptions options;
    // The bound i + 1 < argc leaves out a final argument that has no value after it. A value is
    // itself checked as a name on the next pass.
    for (int i = 1; i + 1 < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (name == QLatin1String("--config"))
            options.configFile = value;
        else if (name == QLatin1String("--window"))
            options.windowSize = parseSize(value);
    }
    return options;
}
