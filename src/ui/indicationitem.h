#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QProgressIndicator;
class QStackedLayout;

// One page prompt of a focus list ("Press Up ... pre page"), which shows a
// spinner and the loading text while the page loads.
class IndicationItem : public QFrame
{
    Q_OBJECT
public:
    explicit IndicationItem(QWidget *parent = nullptr);

    void setText(const QString &text);
    void setIcon(const QString &image);
    QString text() const;
    bool isLoading() const;

signals:
    void clicked();

public slots:
    void showLoadingBar();
    void hideLoadingBar();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Shows text and takes the width it needs, so that it is never cut.
    void showLabel(const QString &text);

    QLabel *mIconLabel;
    QProgressIndicator *mProgress;
    QStackedLayout *mStackedLayout;
    QLabel *mTextLabel;
    QString mText;
};
