/*
 * Builds the main screen's bar of five key captions and, for each navigation entry, shows or hides
 * the colour keys and sets the blue key's caption. Captions come from the I18N_SHORTCUT strings by
 * index. showKeysFor() starts with all four colour keys shown and then hides what the entry lacks.
 */
#include "mainhelpbar.h"

#include "navigatewidget.h"
#include "core/i18n.h"
#include "ui/qshortcutkey.h"
#include "ui/uimetrics.h"

#include <QHBoxLayout>

namespace {

// Heights at the base resolution; the bar takes the larger of its scaled height and the key row's
// height.
const int ShortcutHeight = 50;
const int ShortcutBarHeight = 60;

QString shortcutText(int index)
{
    // The caption at index of the I18N_SHORTCUT strings, passed through tr().
    return QObject::tr(I18n::getString(I18N_SHORTCUT, index));
}

} // namespace

MainHelpBar::MainHelpBar(QWidget *parent)
    : QWidget(parent)
    , mShortCut(new QShortCutKey({SHORTCUT_RED, SHORTCUT_BLUE, SHORTCUT_GREEN, SHORTCUT_YELLOW, SHORTCUT_RETURN},
                                 {shortcutText(0), shortcutText(1), shortcutText(2), shortcutText(3), shortcutText(4)},
                                 ShortcutHeight))
{
    setFixedHeight(qMax(UiMetrics::px(ShortcutBarHeight), mShortCut->height()));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mShortCut);
}

void MainHelpBar::hideHomeKey()
{
    mShortCut->hideKey(SHORTCUT_RED, true);
}

void MainHelpBar::setKeysVisible(bool visible)
{
    mShortCut->setVisible(visible);
}

void MainHelpBar::showKeysFor(int index, bool following, bool searchResults)
{
    // Every colour key is shown again first, so keys hidden for the previous entry do not linger;
    // Return is left alone.
    for (ShortCutType key : {SHORTCUT_RED, SHORTCUT_BLUE, SHORTCUT_GREEN, SHORTCUT_YELLOW})
        mShortCut->hideKey(key, false);
    switch (index) {
    case NavigateWidget::Home:
        // Home hides red and puts back the blue caption another entry may have changed.
        hideHomeKey();
        mShortCut->setKeyText(SHORTCUT_BLUE, shortcutText(1));
        break;
    case NavigateWidget::Profile:
        mShortCut->hideKey(SHORTCUT_BLUE, true);
        break;
    case NavigateWidget::Message:
        mShortCut->setKeyText(SHORTCUT_BLUE, shortcutText(14));
        break;
    case NavigateWidget::Friends:
        // The friends screen's blue caption follows the following flag.
        mShortCut->setKeyText(SHORTCUT_BLUE, shortcutText(following ? 16 : 15));
        break;
    case NavigateWidget::Search:
        // Paging keys come with the search results.
        mShortCut->hideKey(SHORTCUT_BLUE, true);
        mShortCut->hideKey(SHORTCUT_GREEN, !searchResults);
        mShortCut->hideKey(SHORTCUT_YELLOW, !searchResults);
        break;
    default:
        break;
    }
}
