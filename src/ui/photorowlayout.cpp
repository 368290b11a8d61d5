/*
 * Builds a row from two columns. The photo sits in one, pushed to the top by a stretch. The name,
 * text and time sit in a spacing-free column that takes all spare width, and the text takes that
 * column's spare height.
 */
#include "photorowlayout.h"

#include "uimetrics.h"

#include <QVBoxLayout>

namespace {
const int PhotoSpacing = 20;
} // namespace

PhotoRowLayout::PhotoRowLayout(QWidget *owner, QWidget *photo, QWidget *name, QWidget *text, QWidget *time,
                               const QMargins &margins)
    : QHBoxLayout(owner)
{
    auto *photoColumn = new QVBoxLayout;
    photoColumn->setContentsMargins(0, 0, 0, 0);
    photoColumn->addWidget(photo);
    photoColumn->addStretch(1);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(name);
    texts->addWidget(text, 1);
    texts->addWidget(time);
    setContentsMargins(margins);
    // The gap between photo and texts is the 20-pixel constant passed through UiMetrics::px.
    setSpacing(UiMetrics::px(PhotoSpacing));
    addLayout(photoColumn);
    addLayout(texts, 1);
}
