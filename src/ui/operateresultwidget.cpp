/*
 * Builds a fixed-size failure notice, two fifths of the screen wide and a quarter high, with a
 * bold title over a wrapped message chosen by the error code.
 */
#include "operateresultwidget.h"

#include "uilook.h"
#include "uistyle.h"
#include "core/i18n.h"
#include "core/systemconfig.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// I18N_PROMPT "This cannot be done now: the service cannot be reached…".
const int UnreachablePrompt = 18;

const int TitleHeight = 50;

} // namespace

OperateResultWidget::OperateResultWidget(int code, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(SystemConfig::getScreenWidth() * 2 / 5, SystemConfig::getScreenHeight() / 4);
    auto *title = new QLabel(tr(I18n::getString(I18N_LABEL, 27)));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(UiStyle::panel(UiStyle::TitleImage, "white"));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    title->setFixedHeight(UiLook::lineBoxHeight(TitleHeight, font));
    // Codes that isServiceUnreachable accepts get the unreachable prompt; any other code,
    // ERR_FAILED by default, gets the general failure label.
    auto *content = new QLabel(tr(isServiceUnreachable(code) ? I18n::getString(I18N_PROMPT, UnreachablePrompt)
                                                             : I18n::getString(I18N_LABEL, 26)));
    content->setAlignment(Qt::AlignCenter);
    content->setWordWrap(true);
    content->setStyleSheet(UiStyle::panel(UiStyle::ContentImage, "black"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // With no margins or spacing, the title and content panel images meet edge to edge.
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(content, 1);
}
