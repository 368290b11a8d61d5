#pragma once

#include <QDateTime>
#include <QString>

// Service time stamps ("Wed Aug 27 13:08:45 +0000 2008") as the viewer sees
// them: shifted by the parent's time zone once it is known, else local time.
QDateTime toDisplayTime(const QString &serviceTime);
QString formatDisplayTime(const QDateTime &time);
