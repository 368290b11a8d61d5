#pragma once

#include <QLabel>

#include <functional>

// One rich-text line of a user's name and screen name that never widens its
// layout: what its width cannot show ends in "…", the name first, so that
// the screen name stays whole as long as it can.
class NameLine : public QLabel
{
    Q_OBJECT
public:
    explicit NameLine(QWidget *parent = nullptr);

    // format is rich text holding %1 for the name and %2 for the screen
    // name; both are texts from the service, shown as ShownText does.
    void setNames(const QString &format, const QString &name, const QString &screenName = QString());

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showNames();
    QString build(int nameLength, int screenNameLength) const;
    bool fits(const QString &html) const;
    // The most characters of one text that let the line fit, at least 1
    // (the ellipsis alone).
    int fittingLength(int length, const std::function<QString(int)> &line) const;

    QString mFormat;
    QString mName;
    QString mScreenName;
};
