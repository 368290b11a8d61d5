#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QPushButton;

// A key of the help bar: its icon, and the name by which the code reaches it,
// wherever the bar placed it. SHORTCUT_ENTER is the OK key; SHORTCUT_FINISH
// the key that ends typing.
enum ShortCutType {
    SHORTCUT_RED = 0,
    SHORTCUT_BLUE = 1,
    SHORTCUT_GREEN = 2,
    SHORTCUT_YELLOW = 3,
    SHORTCUT_RETURN = 4,
    SHORTCUT_ENTER = 5,
    SHORTCUT_FINISH = 6
};

typedef QList<ShortCutType> QShortCutList;

// The colour-key help bar: one captioned icon per remote key, never focused.
// Its height is given as at 720 lines and scaled; it grows with the text.
// The keys stand in the remote's order (red, green, yellow, blue, then OK,
// finish and return) whatever order they are given in; an index counts in
// that order.
class QShortCutKey : public QWidget
{
    Q_OBJECT
public:
    QShortCutKey(const QShortCutList &types, const QStringList &texts, int height,
                 QWidget *parent = nullptr);
    // The bar of a question or of the sign-in page: OK takes what is
    // selected, Return leaves.
    static QShortCutKey *createSelectBar();

    void hideKey(int i, bool hide);
    void setKeyText(int i, const QString &text);
    void setKeyDisabled(int i, bool disabled);
    // The same by the key's type; a type the bar lacks is logged and ignored.
    void hideKey(ShortCutType type, bool hide);
    void setKeyText(ShortCutType type, const QString &text);
    void setKeyDisabled(ShortCutType type, bool disabled);

private:
    QPushButton *button(ShortCutType type) const;
    void addKey(ShortCutType type, const QString &text);

    QHBoxLayout *mLayout;
    QFrame *mBar;
    QHBoxLayout *mBarLayout;
    QList<QPushButton *> mButtons;
    QShortCutList mTypes;
};
