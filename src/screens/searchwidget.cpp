/*
 * Builds the search entry screen and runs its key handling. Key focus stays on the screen itself,
 * and mFocusOnButton decides which control FocusFrame draws around. OK on the box opens an input
 * popup that is created on first use. Its editFinished goes to getInput and its returnPopUpForm
 * goes to inputNothing; both close the form, bring the help bar back and highlight the box again.
 * mSearchText and mTextEmpty together decide whether Right can reach the button, and whether OK on
 * the button emits searchBtnClick or falls back to the box.
 */
#include "searchwidget.h"

#include "core/i18n.h"
#include "core/systemconfig.h"
#include "platform/remotekey.h"
#include "ui/focusframe.h"
#include "ui/popupformtype.h"
#include "ui/qpopupform.h"
#include "ui/uilook.h"
#include "ui/uimetrics.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const char InputNormalStyle[] =
    "QLineEdit {border-image: url(:/res/InputBox_Normal.png); outline-width: 0px; border-width: 6px;}";
const char ButtonNormalStyle[] =
    "QLabel{border-image: url(:/res/SearchBtn_Normal.png); outline-width: 0px; border-width: 6px;}";

// I18N_LABEL "Search for tweets".
const int CaptionText = 17;
// At 720 lines.
const int ControlHeight = 80;
const int TextMargin = 12;

// The font is taken by value so that a caller passes a widget's own font and gets it back at the
// configured title size, with its other attributes kept.
QFont titleFont(QFont font)
{
    font.setPixelSize(UiMetrics::fontPx(SystemConfig::getTitleFontSize()));
    return font;
}

} // namespace

SearchWidget::SearchWidget(QWidget *parent)
    : ContentUIWidget(parent)
    , mInputEdit(new QLineEdit)
    , mSearchButton(new QLabel)
{
    // The screen takes the keys, not its controls: the box is NoFocus and read-only, so typing
    // happens only in the popup form.
    setFocusPolicy(Qt::StrongFocus);
    auto *caption = new QLabel(tr(I18n::getString(I18N_LABEL, CaptionText)));
    caption->setFont(titleFont(caption->font()));
    caption->setStyleSheet(QStringLiteral("QLabel {background-color: transparent; color: white;}"));

    mInputEdit->setFocusPolicy(Qt::NoFocus);
    mInputEdit->setReadOnly(true);
    mInputEdit->setFont(titleFont(mInputEdit->font()));
    // The box and the square button share this one height, so the button's side matches the box's
    // height.
    const int controlHeight = UiLook::lineBoxHeight(ControlHeight, mInputEdit->font());
    mInputEdit->setFixedHeight(controlHeight);
    // Room between the box's frame and its text.
    mInputEdit->setTextMargins(UiMetrics::px(TextMargin), 0, UiMetrics::px(TextMargin), 0);
    mSearchButton->setFixedSize(controlHeight, controlHeight);
    mInputEdit->setStyleSheet(InputNormalStyle);
    mSearchButton->setStyleSheet(ButtonNormalStyle);

    auto *row = new QHBoxLayout;
    row->addWidget(mInputEdit, 1);
    row->addWidget(mSearchButton);
    auto *column = new QVBoxLayout;
    column->addStretch(1);
    column->addWidget(caption, 1);
    // The vertical stretches 1:1:2:4 keep the caption and row in the upper part; the outer 3:13:3
    // centres the column across the screen.
    column->addLayout(row, 2);
    column->addStretch(4);
    auto *layout = new QHBoxLayout(this);
    layout->addStretch(3);
    layout->addLayout(column, 13);
    layout->addStretch(3);
}

bool SearchWidget::isLoaded()
{
    return true;
}

void SearchWidget::resetInput()
{
    mInputEdit->clear();
    mSearchText.clear();
    mTextEmpty = true;
    mFocusOnButton = false;
}

// ---- highlight

void SearchWidget::highlight(bool button)
{
    mFocusOnButton = button;
    setFocus();
    // Real focus is set on this widget before FocusFrame draws around the chosen control, so the
    // keys keep arriving here.
    FocusFrame::showOn(this, button ? static_cast<QWidget *>(mSearchButton) : mInputEdit);
}

void SearchWidget::clearHighlight()
{
    FocusFrame::showOn(this, nullptr);
}

void SearchWidget::focusInEvent(QFocusEvent *event)
{
    ContentUIWidget::focusInEvent(event);
    // This is worked out again on each focus entry, so Right works only when text from an earlier
    // search is still in the box.
    mTextEmpty = mSearchText.isEmpty();
    highlight(false);
}

void SearchWidget::focusOutEvent(QFocusEvent *event)
{
    ContentUIWidget::focusOutEvent(event);
    clearHighlight();
}

// ---- keys

void SearchWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        clearHighlight();
        // The highlight is dropped and the key ignored, so Up goes on to the parent, which can
        // move the focus out of the screen.
        event->ignore();
        break;
    case Qt::Key_Left:
        highlight(false);
        break;
    case Qt::Key_Right:
        // With no text the button stays out of reach, and mFocusOnButton stays false.
        if (!mTextEmpty)
            highlight(true);
        break;
    case RemoteKey::Ok:
        // For example, with the text "qt" and the button highlighted, searchBtnClick("qt") is
        // emitted; with the button highlighted but no text, inputNothing moves the highlight back
        // to the box.
        if (!mFocusOnButton)
            openInputForm();
        else if (!mSearchText.isEmpty())
            emit searchBtnClick(mSearchText);
        else
            inputNothing();
        break;
    default:
        // Nothing else leaves the screen.
        break;
    }
}

// ---- input form

void SearchWidget::openInputForm()
{
    // The form is created once and reused, so its connections are made only once and handlers
    // never fire twice.
    if (!mInputForm) {
        mInputForm = new QPopUpForm(POPUP_FORM_INPUT, popupAnchor());
        connect(mInputForm, &QPopUpForm::returnPopUpForm, this, &SearchWidget::inputNothing);
        connect(mInputForm, &QPopUpForm::editFinished, this, &SearchWidget::getInput);
    }
    mInputForm->initForm();
    emit hideShortcut();
    mInputForm->show();
    // The text is read from the box as the popup opens, so a cancelled form leaves the text
    // already shown.
    mSearchText = mInputEdit->text();
}

void SearchWidget::getInput(QString text)
{
    mSearchText = text;
    mInputForm->close();
    emit showShortcut();
    // Empty text from the form makes the button unreachable again.
    mTextEmpty = text.isEmpty();
    mInputEdit->setText(text);
    mInputEdit->setCursorPosition(0);
    highlight(false);
}

void SearchWidget::inputNothing()
{
    // inputNothing can run from OK on the button before any form was ever created, so a null form
    // is skipped.
    if (mInputForm) {
        mInputForm->close();
        emit showShortcut();
    }
    mTextEmpty = mSearchText.isEmpty();
    highlight(false);
}
