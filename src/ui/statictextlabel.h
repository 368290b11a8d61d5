#pragma once

#include <QLabel>
#include <QSharedPointer>
#include <QSize>

class QTextLayout;

// A plain-text label of a list item, which a list fills anew on every page:
// its text is laid out once for a font and kept (shared by every label that
// shows the same text, a few hundred texts at most), and each paint draws
// the kept layout, where QLabel lays the text out again at every paint. It
// draws the text where QLabel would (alignment, lines on whole pixels as
// QPainter puts them) and keeps text() for whoever reads the label.
class StaticTextLabel : public QLabel
{
    Q_OBJECT
public:
    explicit StaticTextLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    struct Laid;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Laid &laid() const;

    mutable QSharedPointer<const Laid> mLaid;
};
