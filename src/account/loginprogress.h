/*
 * Declares the sign-in wait panel, whose spinner animation is started and stopped through its
 * slots.
 */
#pragma once

#include <QWidget>

class QKeyEvent;
class QProgressIndicator;
class QResizeEvent;
class QShortCutKey;

// "Login, please wait..." while the main screen is being built.
class LoginProgress : public QWidget
{
    Q_OBJECT
public:
    explicit LoginProgress(QWidget *parent = nullptr);

public slots:
    void onReturnClicked();
    void deregisterEvents();
    void registerEvents();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Null after deregisterEvents has deleted it.
    QProgressIndicator *mIndicator;
    QShortCutKey *mShortCutKey;
};
