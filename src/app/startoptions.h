#pragma once

#include <QSize>
#include <QString>

// Our own command-line options, read before the application object exists:
// "--config FILE" names the configuration file (else $MURMELO_CONFIG, else
// the fixed path) and "--window WxH" runs in a window of that size.
struct StartOptions
{
    QString configFile;
    QSize windowSize;

    static StartOptions parse(int argc, char **argv);
};
