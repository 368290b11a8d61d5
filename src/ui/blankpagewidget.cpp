#include "blankpagewidget.h"

#include "core/i18n.h"

#include <QLabel>
#include <QVBoxLayout>

// A centred label whose prompt depends on failed: one text for a failed download, another for an
// empty page.
BlankPageWidget::BlankPageWidget(QWidget *parent, bool failed)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    auto *label = new QLabel(tr(I18n::getString(I18N_PROMPT, failed ? 11 : 10)));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
