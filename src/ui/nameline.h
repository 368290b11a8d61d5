#pragma once

#include <QLabel>
#include <QTextDocument>

#include <functional>

// One rich-text line of a user's name and screen name that never widens its
// layout: what its width cannot show ends in "…", the name first, so that
// the screen name stays whole as long as it can. The document that found
// the line fitting is the one painted: a list filling its items page after
// page lays each name out once.
class NameLine : public QLabel
{
    Q_OBJECT
public:
    explicit NameLine(QWidget *parent = nullptr);

    // format is rich text holding %1 for the name and %2 for the screen
    // name; both are texts from the service, shown as ShownText does.
    void setNames(const QString &format, const QString &name, const QString &screenName = QString());

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showNames();
    QString build(int nameLength, int screenNameLength) const;
    bool fits(const QString &html);
    // The most characters of one text that let the line fit, at least 1
    // (the ellipsis alone).
    int fittingLength(int length, const std::function<QString(int)> &line);
    QRect documentRect() const;

    QString mFormat;
    QString mName;
    QString mScreenName;
    QTextDocument mDocument;
    QString mLaidHtml;
};
