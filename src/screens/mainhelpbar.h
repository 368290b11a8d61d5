#pragma once

#include <QWidget>

class QShortCutKey;

// The main screen's colour-key help bar (red, blue, green, yellow, Return)
// and which of its keys each screen offers, under what caption. Return's
// key never changes.
class MainHelpBar : public QWidget
{
    Q_OBJECT
public:
    explicit MainHelpBar(QWidget *parent = nullptr);

    // The keys of the screen behind navigation entry index: following
    // captions the friends screen's blue key, searchResults brings the
    // search results' paging keys.
    void showKeysFor(int index, bool following, bool searchResults);
    // Home's own screen offers no way home.
    void hideHomeKey();
    // A pop-up with a bar of its own hides the captions meanwhile.
    void setKeysVisible(bool visible);

private:
    QShortCutKey *mShortCut;
};
