#pragma once

#include <QLabel>

// One line of plain text that never widens or wraps: what its width cannot
// show ends in "…" (a long web address on the profile).
class ElidedLine : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLine(QWidget *parent = nullptr);

    void setFullText(const QString &text);
    QString fullText() const { return mText; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showText();

    QString mText;
};
