#pragma once

#include <QDateTime>
#include <QLabel>

// The plain line over a tweet list while the service cannot be reached,
// saying since when the tweets shown are: "Offline — tweets as of 21:40".
// Hidden as soon as the service answers again.
class OfflineLine : public QLabel
{
    Q_OBJECT
public:
    explicit OfflineLine(QWidget *parent = nullptr);

    // When the tweets shown were fetched from the service.
    void setAsOf(const QDateTime &asOf) { mAsOf = asOf; }

public slots:
    void setServiceReached(bool reached);

private:
    QDateTime mAsOf;
};
