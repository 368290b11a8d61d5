#pragma once

#include <QLabel>

// A picture label that keeps the picture's aspect and can draw the
// favourite star over its top right corner.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    virtual void setPixmap(const QPixmap &pixmap);
    void setFavorite(bool favorite);
    bool isFavorite() const { return mFavorite; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool mFavorite = false;
};
