#pragma once

#include "core/errorcode.h"

#include <QMultiHash>
#include <QPointer>
#include <QString>

class QLabel;
class QPixmap;

// Puts profile pictures into labels: from the photo cache at once, otherwise
// a placeholder until the photo manager has the picture. A label waits for
// one URL at a time, and a deleted label is never touched.
class Download
{
public:
    static void showPhoto(QLabel *label, const QString &url);
    // The photo callback that fills the labels waiting for url.
    static void downloadPhotoCB(const QString &url, ErrorCode result);

private:
    static void removeLabel(const QLabel *label);
    static void setPhoto(QLabel *label, const QPixmap &photo);

    static QMultiHash<QString, QPointer<QLabel>> mHomeLabelUrlHash;

    friend class tst_PhotoManager;
};
