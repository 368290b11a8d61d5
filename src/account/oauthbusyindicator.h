#pragma once

#include <QWidget>

class QProgressIndicator;

// The busy page of the authorisation: a large spinner in the middle, shown
// from the request for a token until the service's sign-in page has loaded.
// (Not the pop-up wait notice, ui's waitWidget.)
class OAuthBusyIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit OAuthBusyIndicator(QWidget *parent = nullptr);

    void start();
    void stop();

private:
    QProgressIndicator *mIndicator;
};
