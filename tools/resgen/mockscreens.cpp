/*
 * Builds widget mock-ups of four client screens from the generated images and renders each one to
 * a QImage. Every public function makes a root with the scaled background, adds child widgets
 * whose style sheets point at :/res/ images, may centre a dialog or notice over the layout, and
 * ends with grab, which shows, renders and deletes the root. Widgets created without a parent are
 * adopted when their layouts are installed in the root's tree, so that one delete frees the whole
 * screen. The images must already be registered under :/res/ for any of them to appear.
 */
#include "mockscreens.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

// Style sheets as the client sets them; focused states are applied directly,
// since a grabbed off-screen window has no keyboard focus.
namespace {

// %1 takes an image file name; with border-image, the 6-pixel border width marks the slices kept
// unstretched at each edge while the middle stretches.
const char ButtonStyle[] = "border-image: url(:/res/%1); outline-width: 0px; border-width: 6px; color: black;";
const char TitleStyle[] = "border-image:url(:/res/PopUpMenu_Title_Bg.png); color:white; border-width: 6px;";
// The #content selector puts the image only on the frame named content, not on the labels inside
// it, which just get black text.
const char ContentStyle[] = "QFrame#content{border-image:url(:/res/PopUpMenu_Content_Bg.png); border-width: 6px;} QLabel{color:black;}";
// %1 takes Normal or Focus.
const char TopButtonStyle[] = "border-image:url(:/res/Murmelo_Home_TopButton_%1.png); color:black;";
// The 9-pixel width matches the 9 × 40 handle and track images; the track image fills the pages
// above and below the handle, and the arrow lines get no border.
const char ScrollBarStyle[] =
    "QScrollBar:vertical {margin: 0px 0px 0px 0px; background-color: transparent; border-style: none; border: 0px; width: 9px;}"
    "QScrollBar::handle:vertical {border-image: url(:/res/ScrollBar_Icon.png); border: 4px;}"
    "QScrollBar::add-page:vertical {border-image: url(:/res/scrollbar_background.png); border: 4px;}"
    "QScrollBar::sub-page:vertical {border-image: url(:/res/scrollbar_background.png); border: 4px;}"
    "QScrollBar::sub-line:vertical {subcontrol-origin: margin; border: 0px;}"
    "QScrollBar::add-line:vertical {subcontrol-origin: margin; border: 0px;}";

// A help-bar entry: an image file name under :/res/ and its caption.
struct Key
{
    const char *icon;
    const char *caption;
};

// Takes a parent so the label is owned by that tree even before it joins a layout.
QLabel *label(const QString &text, const QString &style, QWidget *parent)
{
    auto *widget = new QLabel(text, parent);
    widget->setStyleSheet(style);
    widget->setAlignment(Qt::AlignCenter);
    return widget;
}

// Stretching ignores aspect ratio so the 1920 × 1080 background fills any screen size exactly;
// autofill makes the root paint that Window brush, and a white WindowText becomes the default text
// colour of children that set none.
QWidget *screenRoot(const QSize &screen)
{
    auto *root = new QWidget;
    root->resize(screen);
    QPalette palette = root->palette();
    palette.setBrush(QPalette::Window,
                     QPixmap(":/res/murmelo_background.png")
                         .scaled(screen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    palette.setColor(QPalette::WindowText, Qt::white);
    root->setPalette(palette);
    root->setAutoFillBackground(true);
    return root;
}

QImage grab(QWidget *root)
{
    // show and processEvents let posted layout events run before rendering; the root is deleted
    // here, so callers must not touch it afterwards.
    root->show();
    QApplication::processEvents();
    const QImage image = root->grab().toImage();
    delete root;
    return image;
}

QWidget *helpBar(const QVector<Key> &keys, int height, QWidget *parent)
{
    auto *outer = new QWidget(parent);
    auto *outerLayout = new QHBoxLayout(outer);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QFrame;
    // Heights under 40 give 36 and others lose 4: the usual 50 yields 46, the height of
    // HelpBar_Bg.png, and a radius of half of it rounds the ends.
    const int h = height < 40 ? 36 : height - 4;
    bar->setFixedHeight(h);
    bar->setStyleSheet(QString("QFrame {border-style:solid; border-image:url(:/res/HelpBar_Bg.png); border-radius: %1px;}").arg(h / 2));
    auto *layout = new QHBoxLayout(bar);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const Key &key : keys) {
        // Each key is a flat 230-pixel button whose icon is sized to the whole button.
        auto *button = new QPushButton(key.caption);
        button->setFlat(true);
        button->setFixedSize(230, h);
        button->setStyleSheet("QPushButton {color: white; border-image:none;}");
        button->setIcon(QIcon(QString(":/res/%1").arg(key.icon)));
        button->setIconSize(button->size());
        layout->addWidget(button);
    }
    // Twenty pixels on each side inset the bar from the outer widget's edges.
    outerLayout->addSpacing(20);
    outerLayout->addWidget(bar);
    outerLayout->addSpacing(20);
    return outer;
}

QWidget *dialog(const QString &title, const QString &text, const QStringList &buttons,
                const QSize &size, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(size);
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *titleLabel = label(title, TitleStyle, box);
    // The title is 50 pixels tall; the content frame takes the rest of the fixed size.
    titleLabel->setFixedHeight(50);
    layout->addWidget(titleLabel);
    auto *content = new QFrame;
    content->setObjectName("content");
    content->setStyleSheet(ContentStyle);
    auto *contentLayout = new QVBoxLayout(content);
    auto *message = new QLabel(text);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    contentLayout->addWidget(message);
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < buttons.size(); ++i) {
        // Only the first button gets the focused image; each is a quarter of the dialog's width,
        // and the stretches around them centre the row with even gaps.
        QLabel *button = label(buttons.at(i), QString(ButtonStyle).arg(i == 0 ? "button_Focus.png" : "button_Normal.png"), content);
        button->setFixedSize(size.width() / 4, 48);
        row->addWidget(button);
        row->addStretch();
    }
    contentLayout->addLayout(row);
    layout->addWidget(content);
    return box;
}

void centre(QWidget *child, const QSize &screen)
{
    // Integer halving of the free space; raise puts the child above all its siblings, so layout
    // widgets never cover it.
    child->move((screen.width() - child->width()) / 2, (screen.height() - child->height()) / 2);
    child->raise();
}

QPixmap photo(const char *name, bool favorite)
{
    // Scaled to fit 50 × 50 keeping aspect, so a 64 × 64 avatar becomes 50 × 50, and a favourite
    // gets the 20 × 20 star in its top-right corner, from x 30 to 50.
    QPixmap pixmap = QPixmap(QString(":/res/%1").arg(name)).scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (favorite) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(30, 0, 20, 20), QPixmap(":/res/murmelo_favorite_star.png"));
    }
    return pixmap;
}

QFrame *tweetItem(const char *photoName, bool favorite, bool focused, const QString &name,
                  const QString &text, int height)
{
    auto *item = new QFrame;
    item->setObjectName("item");
    item->setFixedHeight(height);
    // Both styles give a 2-pixel border, transparent when unfocused, so the item's content sits at
    // the same place in either state.
    item->setStyleSheet(focused ? "QFrame#item{border-image:url(:/res/Murmelo_Profile_listFocus_big.png);border-style: solid; border-radius: 9px; border-width: 2px; border-color: green;}"
                                : "QFrame#item{border-image:none;background-color: transparent; border-style: solid; border-width: 2px; border-color: rgba(0,0,0,0);}");
    auto *layout = new QHBoxLayout(item);
    layout->setSpacing(20);
    auto *left = new QVBoxLayout;
    auto *picture = new QLabel;
    picture->setFixedSize(50, 50);
    picture->setPixmap(photo(photoName, favorite));
    left->addWidget(picture);
    left->addStretch();
    layout->addLayout(left);
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    auto *nameLabel = new QLabel(QString("<font size='+1'><p style='margin:0px' align='left'><b>%1</b></p></font>").arg(name));
    right->addWidget(nameLabel);
    auto *body = new QLabel(text);
    body->setWordWrap(true);
    right->addWidget(body, 1);
    // The time line appears only for items taller than 80: the home list's 120-pixel items get it,
    // the profile list's 70-pixel ones do not.
    if (height > 80)
        right->addWidget(new QLabel("<font size='-1' color='#606060'><p style='margin:0px' align='left'>12 minutes ago</p></font>"));
    layout->addLayout(right, 1);
    return item;
}

QLabel *spaceLine()
{
    auto *line = new QLabel;
    line->setFixedHeight(1);
    // A 1-pixel strip tiled across with the 16 × 1 Line.png.
    line->setStyleSheet("QLabel {background-image: url(:/res/Line.png); background-repeat: repeat-x;}");
    return line;
}

QScrollArea *list(const QVector<QFrame *> &items)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical bar always shows, so its styled images appear even when the items fit.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->verticalScrollBar()->setStyleSheet(ScrollBarStyle);
    area->setStyleSheet("QScrollArea{background-color:transparent;border:0px;}");
    auto *column = new QWidget;
    // A transparent column and area let the frame's border image show behind the items; the
    // 6-pixel right margin separates the items from the scroll bar.
    column->setAttribute(Qt::WA_TranslucentBackground);
    column->setStyleSheet("background: transparent;");
    auto *layout = new QVBoxLayout(column);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 6, 0);
    for (QFrame *item : items) {
        layout->addWidget(item);
        layout->addWidget(spaceLine());
    }
    // The final stretch keeps the items at the top when they do not fill the area.
    layout->addStretch();
    area->setWidget(column);
    return area;
}

QWidget *navigation(const QSize &screen, int focused)
{
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    const QFont font = bar->font();
    const int height = QFontMetrics(font).height();
    auto *logo = new QLabel;
    logo->setFixedHeight(height + 10);
    logo->setPixmap(QPixmap(":/res/murmelo_logo.png").scaledToHeight(height + 10, Qt::SmoothTransformation));
    layout->addWidget(logo);
    layout->addStretch();
    const QStringList captions = {"Home", "Profile", "Message", "Friends", "Search", "Logout"};
    for (int i = 0; i < captions.size(); ++i) {
        QString style = "QLabel {background-color: transparent; color: white;}";
        // Home is green unless it is also the focused entry, since the focus style is applied
        // after it; a focused index of -1 focuses nothing.
        if (i == 0)
            style = "QLabel {background-color: transparent; color: green;}";
        if (i == focused)
            style = "QLabel {background-color: transparent; color: white; border-radius: 9px; border-style: solid;border-width: 2px;border-color: green;}";
        QLabel *entry = label(captions.at(i), style, bar);
        // Seven slots across three quarters of the screen: at 1280 wide, 960 / 7 gives 137 pixels
        // each in integer arithmetic.
        entry->setFixedSize(screen.width() * 3 / 4 / 7, height + 20);
        layout->addWidget(entry);
        layout->addSpacing(20);
    }
    return bar;
}

QVBoxLayout *mainLayout(QWidget *root)
{
    auto *layout = new QVBoxLayout(root);
    layout->setSpacing(0);
    layout->setContentsMargins(50, 30, 50, 30);
    return layout;
}

// Left-to-right order of the main help bar, shared by home, profile and search.
const QVector<Key> MainKeys = {{"red_button.png", "Main Menu"}, {"blue_button.png", "Post New"},
                               {"green_button.png", "Page Up"}, {"yellow_button.png", "Page Down"},
                               {"return_button.png", "Return"}};

QPushButton *keyButton(const QString &text, const QSize &size, bool focused)
{
    auto *button = new QPushButton(text);
    button->setFixedSize(size);
    button->setStyleSheet(QString("outline-width: 0px; border-image: url(:/res/KeyBoard_Bg_%1.png);border-width: 6px;")
                              .arg(focused ? "Focus" : "Normal"));
    return button;
}

QFrame *rightFrame()
{
    auto *frame = new QFrame;
    frame->setObjectName("right");
    frame->setStyleSheet("QFrame#right{border-image:url(:/res/Murmelo_Profile_Background_Right.png);border:0px;border-radius: 9px;}");
    return frame;
}

QFrame *indicator(const QString &caption, const QString &count, const char *state, bool focused,
                  const char *family)
{
    auto *entry = new QFrame;
    entry->setObjectName("entry");
    entry->setStyleSheet(QString("QFrame#entry { border-image: url(:/res/%1%2.png);margin: 0px } QLabel {border-image:none;background-color:transparent;color:%3;%4}")
                             .arg(family, state, focused ? "black" : "white", focused ? "font-weight: bold;" : ""));
    auto *layout = new QHBoxLayout(entry);
    layout->setContentsMargins(18, 0, 18, 0);
    layout->addWidget(new QLabel(caption));
    layout->addStretch();
    layout->addWidget(new QLabel(count));
    return entry;
}

} // namespace

namespace MockScreens {

QImage home(const QSize &screen)
{
    QWidget *root = screenRoot(screen);
    QVBoxLayout *layout = mainLayout(root);
    layout->addWidget(navigation(screen, 1));
    QFrame *frame = rightFrame();
    auto *content = new QVBoxLayout(frame);
    content->setContentsMargins(16, 12, 10, 12);
    QLabel *post = label("What's happening?", QString(TopButtonStyle).arg("Normal"), frame);
    // The later color overrides the black in TopButtonStyle, greying the placeholder text.
    post->setStyleSheet(post->styleSheet() + "color:#aaaaaa;");
    post->setFixedHeight(post->fontMetrics().height() + 20);
    content->addWidget(post);
    QLabel *notice = label("<font color='#0067AD'><p style='margin:0px' align='center'>3 new Tweets</p></font>",
                           QString(TopButtonStyle).arg("Focus") + "border-width: 2px;", frame);
    // 280 wide and 6/5 of a text line tall, centred by the stretches on either side.
    notice->setFixedSize(280, notice->fontMetrics().height() * 6 / 5);
    auto *noticeRow = new QHBoxLayout;
    noticeRow->addStretch();
    noticeRow->addWidget(notice);
    noticeRow->addStretch();
    content->addLayout(noticeRow);
    // The list takes the frame's spare height (stretch 1) with four 120-pixel items.
    content->addWidget(list({tweetItem("image_not_download.png", false, false, "Ada Lovelace @ada", "Watching the evening news with the new client. Everything reads well from the sofa.", 120),
                             tweetItem("image_download_failed.png", true, true, "Grace Hopper @grace", "Focus moves with the arrow keys; OK opens the tweet detail.", 120),
                             tweetItem("image_not_download.png", false, false, "Alan Turing @alan", "Green pages up, yellow pages down.", 120),
                             tweetItem("image_not_download.png", true, false, "Edsger Dijkstra @ewd", "Short functions, please.", 120)}), 1);
    layout->addWidget(frame, 1);
    layout->addSpacing(8);
    layout->addWidget(helpBar(MainKeys, 50, root));
    // At 1280 × 720 the dialog is 1280 × 2 / 5 × 6 / 5 = 614 wide and 720 / 4 × 6 / 5 + 50 = 266
    // tall, the 50 matching the fixed title height.
    centre(dialog("Logout", "Do you want to log out of @grace?", {"Yes", "No"}, QSize(screen.width() * 2 / 5 * 6 / 5, screen.height() / 4 * 6 / 5 + 50), root), screen);
    return grab(root);
}

QImage keyboard(const QSize &screen)
{
    QWidget *root = screenRoot(screen);
    auto *form = new QWidget(root);
    // At 1280 × 720 the form is 1066 × 514.
    form->setFixedSize(screen.width() * 5 / 6, screen.height() * 5 / 7);
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    QLabel *title = label("<b>Input text</b>", TitleStyle, form);
    title->setFixedHeight(60);
    auto *panel = new QVBoxLayout;
    panel->setSpacing(0);
    panel->addWidget(title);
    auto *content = new QFrame;
    content->setObjectName("content");
    content->setStyleSheet("QFrame#content {border-image: url(:/res/PopUpMenu_Content_Bg.png);}");
    auto *row = new QHBoxLayout(content);
    auto *edit = new QTextEdit("Hello from the sofa");
    edit->setStyleSheet("border-image: url(:/res/InputBox_Bg.png); color: gray;");
    row->addWidget(edit, 16);
    row->addSpacing(20);
    auto *keys = new QGridLayout;
    // Keys come to 38 × 43 at 1280 × 720: 6400 / 168 = 38, and 514 × 3 / 40 + 5 = 43.
    const QSize key(screen.width() * 5 / 168, (screen.height() * 5 / 7) * 3 / 40 + 5);
    const QString letters = "qwertyuiopasdfghjklzxcvbnm";
    for (int i = 0; i < letters.size(); ++i) {
        QPushButton *button = keyButton(QString(letters.at(i)), key, i == 12);
        // Letters 0–9 fill row 0, 10–18 row 1 and 19–25 row 2, each row restarting at column 0;
        // index 12 is d, drawn focused.
        keys->addWidget(button, i < 10 ? 0 : i < 19 ? 1 : 2, i < 10 ? i : i < 19 ? i - 10 : i - 19);
    }
    const char *icons[] = {"virtual_keyboard_left_arrow.png", "virtual_keyboard_right_arrow.png", "virtual_keyboard_up_arrow.png",
                           "virtual_keyboard_down_arrow.png", "virtual_keyboard_blank.png", "virtual_keyboard_enter.png"};
    // Row 3 holds the six icon keys in columns 0–5 with the blank key focused, then DEL at double
    // width across columns 6 and 7.
    for (int i = 0; i < 6; ++i) {
        QPushButton *button = keyButton(QString(), key, i == 4);
        button->setIcon(QIcon(QString(":/res/%1").arg(icons[i])));
        button->setIconSize(key);
        keys->addWidget(button, 3, i);
    }
    keys->addWidget(keyButton("DEL", QSize(key.width() * 2, key.height()), false), 3, 6, 1, 2);
    // Stretch factors 16 and 28 split the row between the text box and the keys.
    row->addLayout(keys, 28);
    panel->addWidget(content, 1);
    formLayout->addLayout(panel, 1);
    // This screen's own help keys; the enter key has no caption.
    formLayout->addWidget(helpBar({{"red_button.png", "Expand"}, {"yellow_button.png", "ABC"}, {"enter_button.png", ""}, {"return_button.png", "Return"}}, 50, form));
    centre(form, screen);
    return grab(root);
}

QImage profile(const QSize &screen)
{
    QWidget *root = screenRoot(screen);
    QVBoxLayout *layout = mainLayout(root);
    // -1 leaves every navigation entry unfocused.
    layout->addWidget(navigation(screen, -1));
    auto *row = new QHBoxLayout;
    auto *side = new QFrame;
    side->setObjectName("side");
    side->setStyleSheet("QFrame#side {border-image: url(:/res/Murmelo_Profile_LeftNav_SecondLevelBg.png);border-style: solid; border-width: 0px;border-radius: 9px;} QLabel {border-image:none;background-color: transparent; border: 0px;color:white;}");
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 8);
    auto *top = new QFrame;
    top->setObjectName("top");
    top->setStyleSheet("QFrame#top{border-image:url(:/res/Murmelo_Profile_LeftNav_FistLevel_ TopBg.png);}");
    auto *topLayout = new QHBoxLayout(top);
    auto *picture = new QLabel;
    picture->setPixmap(photo("image_not_download.png", false));
    topLayout->addWidget(picture);
    topLayout->addWidget(new QLabel("<b>Grace Hopper</b><br><font color='#a9bcd6'>@grace</font>"), 1);
    sideLayout->addWidget(top, 1);
    auto *grid = new QLabel(" Name: Grace Hopper<br> Location: Arlington<br> Web: example.org");
    grid->setContentsMargins(12, 0, 0, 0);
    sideLayout->addWidget(grid, 3);
    // Each indicator's image is the family joined to the state, here 'LeftNav_FistLevel_
    // BottomBg_selected.png'; the focused one gets bold black text, the others white.
    sideLayout->addWidget(indicator("Tweets", "1024", "BottomBg_selected", false, "LeftNav_FistLevel_ "), 1);
    sideLayout->addWidget(indicator("Following", "87", "BottomBg_focus", true, "LeftNav_FistLevel_ "), 1);
    sideLayout->addWidget(indicator("Followers", "4096", "BottomBg_Norma", false, "LeftNav_FistLevel_ "), 1);
    // Stretch 4 against the right frame's 8 gives the side panel about a third of the row.
    row->addWidget(side, 4);
    row->addSpacing(20);
    QFrame *frame = rightFrame();
    auto *content = new QVBoxLayout(frame);
    content->setContentsMargins(16, 12, 10, 12);
    content->addWidget(list({tweetItem("image_not_download.png", false, true, "Alan Turing @alan", "Follows you", 70),
                             tweetItem("image_download_failed.png", false, false, "Ada Lovelace @ada", "Follows you", 70),
                             tweetItem("image_not_download.png", false, false, "Edsger Dijkstra @ewd", "", 70),
                             tweetItem("image_not_download.png", false, false, "Barbara Liskov @barbara", "", 70),
                             tweetItem("image_not_download.png", false, false, "Donald Knuth @don", "", 70)}));
    row->addWidget(frame, 8);
    layout->addLayout(row, 1);
    layout->addSpacing(8);
    layout->addWidget(helpBar(MainKeys, 50, root));
    QLabel *wait = label("Post message,please wait...", "border-image:url(:/res/please wait.png);color:black;border-width: 0px;", root);
    // Two fifths by a quarter of the screen, 512 × 180 at 1280 × 720, the size please wait.png is
    // drawn at.
    wait->setFixedSize(screen.width() * 2 / 5, screen.height() / 4);
    centre(wait, screen);
    return grab(root);
}

QImage search(const QSize &screen)
{
    QWidget *root = screenRoot(screen);
    QVBoxLayout *layout = mainLayout(root);
    // Index 4 focuses Search.
    layout->addWidget(navigation(screen, 4));
    auto *row = new QHBoxLayout;
    auto *column = new QVBoxLayout;
    column->addSpacing(30);
    QFont big = root->font();
    big.setPointSize(24);
    auto *caption = new QLabel("Search for tweets");
    caption->setFont(big);
    column->addWidget(caption);
    auto *inputRow = new QHBoxLayout;
    auto *input = new QLabel(" television");
    input->setFixedHeight(80);
    input->setStyleSheet("QLabel {border-image: url(:/res/InputBox_Focus.png); outline-width: 0px; border-width: 6px; color: black;}");
    inputRow->addWidget(input, 1);
    // Normal and focused variants of the search and user buttons sit side by side, so one image
    // shows both.
    auto *button = new QLabel;
    button->setFixedSize(80, 80);
    button->setStyleSheet("QLabel{border-image: url(:/res/SearchBtn_Normal.png); outline-width: 0px; border-width: 6px;}");
    inputRow->addWidget(button);
    auto *button2 = new QLabel;
    button2->setFixedSize(80, 80);
    button2->setStyleSheet("QLabel{border-image: url(:/res/SearchBtn_Focus.png); outline-width: 0px; border-width: 6px;}");
    inputRow->addWidget(button2);
    column->addLayout(inputRow);
    auto *input2 = new QLabel(" plain input box");
    input2->setFixedHeight(60);
    input2->setStyleSheet("QLabel {border-image: url(:/res/InputBox_Normal.png); outline-width: 0px; border-width: 6px; color: black;}");
    column->addWidget(input2);
    auto *people = new QVBoxLayout;
    people->setSpacing(4);
    // The LeftNav_ family with MidBg_ states gives the pill-shaped pieces.
    people->addWidget(indicator("Alan Turing", "", "MidBg_selected", false, "LeftNav_"));
    people->addWidget(indicator("Ada Lovelace", "", "MidBg_focus", true, "LeftNav_"));
    people->addWidget(indicator("Grace Hopper", "", "MidBg_Normal", false, "LeftNav_"));
    column->addLayout(people);
    column->addStretch();
    row->addLayout(column, 6);
    row->addSpacing(30);
    auto *messageColumn = new QVBoxLayout;
    QLabel *title = label("<b>Message</b>", "QLabel{border-image:url(:/res/PopUpMenu_Title_Bg.png);color:white}", root);
    title->setFixedHeight(75);
    messageColumn->addWidget(title);
    auto *content = new QFrame;
    content->setObjectName("content");
    content->setStyleSheet(ContentStyle);
    auto *contentLayout = new QGridLayout(content);
    auto *receiver = new QTextEdit("@alan");
    receiver->setFixedHeight(50);
    receiver->setStyleSheet("QTextEdit {background-color:white;border-radius: 4px; border-style: solid;border-width: 2px;border-color: green;}");
    contentLayout->addWidget(receiver, 0, 0);
    auto *users = new QPushButton;
    users->setFixedSize(60, 50);
    users->setStyleSheet("QPushButton {border-image: url(:/res/UserBtn_Normal.png); outline-width: 0px; border-width: 6px;}");
    contentLayout->addWidget(users, 0, 1);
    auto *users2 = new QPushButton;
    users2->setFixedSize(60, 50);
    users2->setStyleSheet("QPushButton {border-image: url(:/res/UserBtn_Focus.png); outline-width: 0px; border-width: 6px;}");
    contentLayout->addWidget(users2, 0, 2);
    auto *text = new QTextEdit("See you at the talk tonight!");
    text->setStyleSheet("QTextEdit {border-image:url(:/res/FocusBar.png); border-radius: 5px; border-color: grey; border-width: 6px;}");
    // The message text spans all three columns under the receiver and both user buttons; Send is
    // centred below across the same span.
    contentLayout->addWidget(text, 1, 0, 1, 3);
    QLabel *send = label("Send", "QLabel {border-image:url(:/res/button_Normal.png); color:black; border-width: 6px;}", content);
    // 5 / 42 of the screen width, 152 pixels at 1280.
    send->setFixedSize(screen.width() * 5 / 42, 48);
    contentLayout->addWidget(send, 2, 0, 1, 3, Qt::AlignCenter);
    messageColumn->addWidget(content, 1);
    // Stretch 6 against 7 gives the message column slightly more width than the search column.
    row->addLayout(messageColumn, 7);
    layout->addLayout(row, 1);
    layout->addSpacing(8);
    layout->addWidget(helpBar(MainKeys, 50, root));
    return grab(root);
}

} // namespace MockScreens
