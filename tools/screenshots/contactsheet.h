#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// One picture of small copies of the shots, each captioned with its name,
// for a reviewer to see the whole set at a glance.
class ContactSheet
{
public:
    explicit ContactSheet(const QSize &screen);

    void add(const QString &name, const QImage &shot);
    bool save(const QString &path) const;

private:
    QSize mThumb;
    QList<QPair<QString, QImage>> mShots;
};
