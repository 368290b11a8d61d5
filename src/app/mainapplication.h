#pragma once

#include <QApplication>

// The application object. While a dialog is registered as visible, every key
// press goes to it, whichever widget has the focus.
class MainApplication : public QApplication
{
    Q_OBJECT
public:
    MainApplication(int &argc, char **argv);

    static void setDialog(QObject *dialog, bool visible);
    // The diagnostic categories the configuration switches on; the others
    // keep their shipped state.
    static void applyLogSettings();

    bool notify(QObject *receiver, QEvent *event) override;

private:
    static QObject *mDialogObj;
    static bool mDialogVisible;
};
