#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QPushButton;

// A key of the help bar: its icon, and the name by which the code reaches it,
// wherever the bar placed it.
enum ShortCutType {
    SHORTCUT_RED = 0,
    SHORTCUT_BLUE = 1,
    SHORTCUT_GREEN = 2,
    SHORTCUT_YELLOW = 3,
    SHORTCUT_RETURN = 4,
    SHORTCUT_ENTER = 5
};

typedef QList<ShortCutType> QShortCutList;

// The colour-key help bar: one captioned icon per remote key, never focused.
class QShortCutKey : public QWidget
{
    Q_OBJECT
public:
    QShortCutKey(const QShortCutList &types, const QStringList &texts, int height,
                 QWidget *parent = nullptr);

    void hideKey(int i, bool hide);
    void setKeyText(int i, const QString &text);
    void setKeyDisabled(int i, bool disabled);
    // The same by the key's type; a type the bar lacks is logged and ignored.
    void hideKey(ShortCutType type, bool hide);
    void setKeyText(ShortCutType type, const QString &text);
    void setKeyDisabled(ShortCutType type, bool disabled);

private slots:
    void init(const QShortCutList &types, const QStringList &texts);
    void setIconImg(QPushButton *button, ShortCutType type);
    void setKeyValue(QPushButton *button, ShortCutType type, const QString &text);

private:
    QPushButton *button(ShortCutType type) const;

    QHBoxLayout *mLayout;
    QFrame *mBar;
    QHBoxLayout *mBarLayout;
    QList<QPushButton *> mButtons;
    QShortCutList mTypes;
};
