// Every image the client asks for is compiled into the resource file under
// ":/res/" and decodes to a usable picture.

#include <QDir>
#include <QPixmap>
#include <QtTest>

// Each data slot adds one row per image, tagged with its name, so a failing image is reported by
// name and the remaining rows still run.
class tst_Resources : public QObject
{
    Q_OBJECT

private slots:
    void imageLoadsFromResource_data();
    void imageLoadsFromResource();
    void resourceHoldsExactlyTheClientImages();
    void overlayImageIsTranslucent_data();
    void overlayImageIsTranslucent();

private:
    // Shared by the load test and the exact-contents test, so both check the same 51 names.
    static QStringList clientImages();
};

// The names exactly as the client's code and style sheets spell them.
QStringList tst_Resources::clientImages()
{
    return {"FocusBar.png", "HelpBar_Bg.png", "InputBox_Bg.png", "InputBox_Focus.png",
            "InputBox_Normal.png", "KeyBoard_Bg_Focus.png", "KeyBoard_Bg_Normal.png",
            "LeftNav_FistLevel_ BottomBg_Norma.png", "LeftNav_FistLevel_ BottomBg_focus.png",
            "LeftNav_FistLevel_ BottomBg_selected.png", "LeftNav_MidBg_Normal.png",
            "LeftNav_MidBg_focus.png", "LeftNav_MidBg_selected.png", "Line.png",
            "Murmelo_Home_TopButton_Focus.png", "Murmelo_Home_TopButton_Normal.png",
            "Murmelo_Profile_Background_Right.png", "Murmelo_Profile_LeftNav_FistLevel_ TopBg.png",
            "Murmelo_Profile_LeftNav_SecondLevelBg.png", "Murmelo_Profile_listFocus_big.png",
            "PopUpMenu_Content_Bg.png", "PopUpMenu_Title_Bg.png", "ScrollBar_Icon.png",
            "SearchBtn_Focus.png", "SearchBtn_Normal.png", "UserBtn_Focus.png",
            "UserBtn_Normal.png", "blue_button.png", "button_Focus.png", "button_Normal.png",
            "enter_button.png", "finish_button.png", "green_button.png", "image_download_failed.png",
            "image_not_download.png", "murmelo_background.png", "murmelo_background_1280x720.jpg",
            "murmelo_background_1920x1080.jpg", "murmelo_favorite_star.png",
            "murmelo_logo.png", "please wait.png", "red_button.png", "return_button.png",
            "scrollbar_background.png", "virtual_keyboard_blank.png",
            "virtual_keyboard_down_arrow.png", "virtual_keyboard_enter.png",
            "virtual_keyboard_left_arrow.png", "virtual_keyboard_right_arrow.png",
            "virtual_keyboard_up_arrow.png", "yellow_button.png"};
}

void tst_Resources::imageLoadsFromResource_data()
{
    QTest::addColumn<QString>("path");
    // The row tag is the bare name and the data is the resource path: Line.png becomes
    // :/res/Line.png, and names with spaces are kept as they are.
    for (const QString &name : clientImages())
        QTest::addRow("%s", qPrintable(name)) << ":/res/" + name;
}

void tst_Resources::imageLoadsFromResource()
{
    QFETCH(QString, path);
    // A QPixmap built from a path is null when the file is absent or cannot be decoded, which is
    // what the first check catches.
    const QPixmap pixmap(path);
    QVERIFY2(!pixmap.isNull(), qPrintable(path));
    QVERIFY(pixmap.width() > 0 && pixmap.height() > 0);
}

void tst_Resources::resourceHoldsExactlyTheClientImages()
{
    // The Files filter leaves out directories, and entryList gives bare names, so they compare
    // directly with clientImages().
    QStringList present = QDir(":/res").entryList(QDir::Files);
    QStringList expected = clientImages();
    // Both lists are sorted because QCOMPARE on lists depends on order, and the order from
    // entryList need not match the written list.
    present.sort();
    expected.sort();
    // Any change to the list's length fails here, so adding or dropping a name also means changing
    // this count.
    QCOMPARE(expected.size(), 51);
    // Fails on any file in :/res that is not listed, as well as on any listed name that is
    // missing.
    QCOMPARE(present, expected);
}

void tst_Resources::overlayImageIsTranslucent_data()
{
    QTest::addColumn<QString>("path");
    for (const char *name : {"button_Focus.png", "button_Normal.png", "murmelo_logo.png",
                             "red_button.png", "enter_button.png", "murmelo_favorite_star.png",
                             "virtual_keyboard_enter.png", "Murmelo_Home_TopButton_Focus.png"})
        QTest::addRow("%s", name) << QString(":/res/") + name;
}

void tst_Resources::overlayImageIsTranslucent()
{
    QFETCH(QString, path);
    // Loaded as a QImage rather than a QPixmap so that single pixels and the alpha channel can be
    // read.
    const QImage image(path);
    QVERIFY(image.hasAlphaChannel());
    // Alpha runs from 0, fully transparent, to 255; a value under 16 means the top-left pixel is
    // nearly see-through.
    QVERIFY(qAlpha(image.pixel(0, 0)) < 16); // rounded corner
}

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_Resources)
#include "tst_resources.moc"
