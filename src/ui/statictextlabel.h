#pragma once

#include <QFont>
#include <QLabel>
#include <QSize>
#include <QTextLayout>

// A plain-text label of a list item, which a list fills anew on every page:
// it lays its text out once for its text, font and size and paints that
// layout, where QLabel lays the text out again at every paint. It draws the
// text where QLabel would (alignment, lines a pixel apart as QPainter puts
// them) and keeps text() for whoever reads the label.
class StaticTextLabel : public QLabel
{
    Q_OBJECT
public:
    explicit StaticTextLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void ensureLaidOut() const;

    mutable QTextLayout mLayout;
    mutable QString mLaidText;
    mutable QFont mLaidFont;
    mutable QSizeF mLaidSize;
    mutable bool mLaid = false;
};
