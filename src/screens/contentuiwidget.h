#pragma once

#include <QWidget>

#include <memory>

class DataHunter;

// The base of every screen shown inside the main screen. The main screen
// asks isLoaded() before it shows a screen, calls initContents() to load or
// refresh it, waits for loadFinished() while the data is on its way, and
// hands the colour keys and Return to the screen through the virtuals below.
// A screen owns its own request broker.
class ContentUIWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ContentUIWidget(QWidget *parent = nullptr);
    ~ContentUIWidget() override;

    // Hands a colour key to its virtual; false for any other key.
    bool handleColourKey(int key);
    // What the screen's pop-ups are made on, so that their overlay covers
    // the whole main screen rather than the screen's own area.
    QWidget *popupAnchor();

signals:
    void loadFinished();
    void showShortcut();
    void hideShortcut();

public slots:
    void showShortcutImp();
    void hideShortcutImp();

    virtual bool isLoaded();
    virtual void initContents();
    virtual void onBlueKey();
    virtual void onYellowKey();
    virtual void onGreenKey();
    // True when the screen used the key.
    virtual bool onReturnKey();

protected:
    DataHunter *dataHunter() const { return mDataHunter.get(); }

private:
    std::unique_ptr<DataHunter> mDataHunter;
};
