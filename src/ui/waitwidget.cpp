/*
 * Builds the disabled wait notice: a fixed box two fifths of the screen wide and a quarter high.
 * One centred, wrapping label over a background image fills it, and setFormType picks its text.
 */
#include "waitwidget.h"

#include "popupformtype.h"
#include "core/i18n.h"
#include "core/systemconfig.h"

#include <QLabel>
#include <QVBoxLayout>

waitWidget::waitWidget(int32_t formType, QWidget *parent)
    : QWidget(parent)
    , mLabel(new QLabel)
{
    const QSize size(SystemConfig::getScreenWidth() * 2 / 5, SystemConfig::getScreenHeight() / 4);
    setFixedSize(size);
    mLabel->setFixedSize(size);
    mLabel->setAlignment(Qt::AlignCenter);
    mLabel->setWordWrap(true);
    mLabel->setStyleSheet(QString("border-image:url(%1);color:black;border-width: 0px;").arg(":/res/please wait.png"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mLabel);
    setFormType(formType);
    setEnabled(false);
}

void waitWidget::setFormType(int32_t formType)
{
    // The post wait gets its own label string; every other form type gets the same one.
    mLabel->setText(tr(I18n::getString(I18N_LABEL, formType == POPUP_FORM_POST_WAIT ? 2 : 33)));
}
