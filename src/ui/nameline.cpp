#include "nameline.h"

#include "showntext.h"

#include <QTextDocument>

NameLine::NameLine(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(false);
    ShownText::keepWidth(this);
}

void NameLine::setNames(const QString &format, const QString &name, const QString &screenName)
{
    mFormat = format;
    mName = name;
    mScreenName = screenName;
    showNames();
}

void NameLine::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showNames();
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
    }
    setText(line);
}

QString NameLine::build(int nameLength, int screenNameLength) const
{
    return mFormat.arg(ShownText::html(mName, ShownText::Name, nameLength),
                       ShownText::html(mScreenName, ShownText::ScreenName, screenNameLength));
}

bool NameLine::fits(const QString &html) const
{
    QTextDocument document;
    document.setDefaultFont(font());
    document.setDocumentMargin(0);
    document.setHtml(html);
    return document.idealWidth() <= contentsRect().width() - 2 * margin();
}

int NameLine::fittingLength(int length, const std::function<QString(int)> &line) const
{
    int low = 1;
    int high = length;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(line(middle)))
            low = middle;
        else
            high = middle - 1;
    }
    return qMin(low, length);
}
