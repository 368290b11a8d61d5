/*
 * Shows a name and screen name as one unwrapped rich-text line, shortening them until it fits the
 * label's width. showNames tries the full line, then binary-searches the name's length with the
 * screen name whole, then the screen name's length with that name. fits lays each candidate in the
 * kept document and remembers its html. paintEvent draws that document instead of QLabel's own,
 * and resizes or font changes lay the line out again.
 */
#include "nameline.h"

#include "showntext.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextFrame>
#include <QtMath>

NameLine::NameLine(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(false);
    ShownText::keepWidth(this);
    // ManualWrap keeps the document on one line, so idealWidth measures the whole line against the
    // box.
    QTextOption option = mDocument.defaultTextOption();
    option.setWrapMode(QTextOption::ManualWrap);
    mDocument.setDefaultTextOption(option);
    mDocument.setDocumentMargin(0);
    mDocument.setUndoRedoEnabled(false);
}

void NameLine::setNames(const QString &format, const QString &name, const QString &screenName)
{
    mFormat = format;
    mName = name;
    mScreenName = screenName;
    showNames();
}

QSize NameLine::sizeHint() const
{
    const QMargins frame = contentsMargins();
    return QSize(qCeil(mDocument.idealWidth()) + 2 * margin() + frame.left() + frame.right(),
                 qCeil(mDocument.size().height()) + 2 * margin() + frame.top() + frame.bottom());
}

QSize NameLine::minimumSizeHint() const
{
    return sizeHint();
}

void NameLine::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showNames();
}

void NameLine::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Clearing the laid html forces fits to lay the line out again with the new font.
        mLaidHtml.clear();
        showNames();
    }
}

void NameLine::showNames()
{
    const int nameLength = qMin(mName.size(), ShownText::limit(ShownText::Name));
    const int screenNameLength = qMin(mScreenName.size(), ShownText::limit(ShownText::ScreenName));
    QString line = build(nameLength, screenNameLength);
    if (!fits(line)) {
        const int shownName = fittingLength(nameLength, [&](int n) { return build(n, screenNameLength); });
        const int shownScreenName = fittingLength(screenNameLength, [&](int n) { return build(shownName, n); });
        line = build(shownName, shownScreenName);
        // Lays out the chosen line again so mDocument holds what paintEvent draws; the result
        // itself is not needed.
        fits(line);
    }
    setText(line);
}

QString NameLine::build(int nameLength, int screenNameLength) const
{
    return mFormat.arg(ShownText::html(mName, ShownText::Name, nameLength),
                       ShownText::html(mScreenName, ShownText::ScreenName, screenNameLength));
}

// Lays html out in the kept document, as QLabel lays out its rich text.
bool NameLine::fits(const QString &html)
{
    const QRect box = documentRect();
    if (html != mLaidHtml || mDocument.defaultFont() != font()) {
        mDocument.setDefaultFont(font());
        mDocument.setHtml(html);
        QTextOption option = mDocument.defaultTextOption();
        option.setAlignment(alignment());
        mDocument.setDefaultTextOption(option);
        QTextFrameFormat frame = mDocument.rootFrame()->frameFormat();
        frame.setMargin(0);
        mDocument.rootFrame()->setFrameFormat(frame);
        mLaidHtml = html;
    }
    // The width is set on every call, since a resize changes the box without changing the html.
    mDocument.setTextWidth(box.width());
    return mDocument.idealWidth() <= box.width();
}

int NameLine::fittingLength(int length, const std::function<QString(int)> &line)
{
    int low = 1;
    int high = length;
    while (low < high) {
        // Rounding the middle up keeps the search moving: with low 3 and high 4 the middle is 4,
        // so the range shrinks either way.
        const int middle = (low + high + 1) / 2;
        if (fits(line(middle)))
            low = middle;
        else
            high = middle - 1;
    }
    // With length 0 the loop does not run and this gives 0, not 1.
    return qMin(low, length);
}

QRect NameLine::documentRect() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

// Where QLabel paints its rich text: the document centred, top or bottom in
// the label as the alignment says, on a whole pixel.
void NameLine::paintEvent(QPaintEvent *)
{
    if (mLaidHtml.isEmpty())
        return;
    const QRectF box = documentRect();
    const qreal height = mDocument.documentLayout()->documentSize().height();
    qreal top = 0;
    // A 30-pixel box with an 18-pixel line, centred, starts 6 pixels down; a line taller than the
    // box starts at 0.
    if (alignment() & Qt::AlignVCenter)
        top = qMax((box.height() - height) / 2, qreal(0));
    else if (alignment() & Qt::AlignBottom)
        top = qMax(box.height() - height, qreal(0));
    QStyleOption option;
    option.initFrom(this);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = option.palette;
    // As in QLabel, a foreground role other than Text recolours the text, but only while the
    // widget is enabled.
    if (foregroundRole() != QPalette::Text && isEnabled())
        context.palette.setColor(QPalette::Text, context.palette.color(foregroundRole()));
    const QRect laid = QRectF(box.x(), box.y() + top, box.width(), box.height()).toAlignedRect();
    QPainter painter(this);
    painter.translate(laid.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), laid.size()));
    mDocument.documentLayout()->draw(&painter, context);
}
