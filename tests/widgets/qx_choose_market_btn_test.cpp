/*
 * Checks the market tab and its drop-down list: which taps they react to and which colours they
 * paint. Taps are mouse clicks at fixed points, observed through the callbacks. Colours are
 * counted in small rectangles of a rendered image, so the coordinates below depend on the fixed
 * size of the tab and on the even split of the list.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "common/color/qx_color_config.h"
#include "widgets/image_loader.h"
#include "widgets/qx_choose_market_btn.h"
#include "widgets/qx_market_drop_down.h"
#include "widgets_test_support.h"

TEST(QxChooseMarketBtn, ATabWithADropDownReactsToItsArrowOnly)
{
    struct Case
    {
        const char *name;
        bool hasDropDown;
        QPoint tap;
        bool reacts;
    };
    // The tab is 150 wide and its arrow starts at x = 124. With a drop-down, a tap at 120 still
    // counts as the arrow's and one at 110 does not, so the active area begins between the two. x
    // = 150 is the divider, which reacts to nothing.
    const Case cases[] = {
        { "plain tab, title", false, { 60, 16 }, true },
        { "plain tab, right end", false, { 145, 30 }, true },
        { "drop-down tab, title", true, { 60, 16 }, false },
        { "drop-down tab, arrow", true, { 132, 16 }, true },
        { "drop-down tab, just left of the arrow", true, { 120, 16 }, true },
        { "drop-down tab, far left of the arrow", true, { 110, 16 }, false },
        { "divider", false, { 150, 16 }, false },
    };
    for (const Case &c : cases) {
        int taps = 0;
        QxChooseMarketBtn button({ .title = QStringLiteral("沪深"),
                                   .hasDropDown = c.hasDropDown,
                                   .onTap = [&] { ++taps; } });
        QTest::mouseClick(&button, Qt::LeftButton, {}, c.tap);
        EXPECT_EQ(taps, c.reacts ? 1 : 0) << c.name;
    }
}

TEST(QxChooseMarketBtn, SizeIsFixedAndTheArrowFollowsTheOpenFlag)
{
    // The size asked for, 300 x 60, is ignored, and the stored arguments show the fixed one too.
    QxChooseMarketBtn button({ .size = QSize(300, 60), .hasDropDown = true });
    EXPECT_EQ(button.size(), QSize(151, 32)) << "150 x 32 and the divider";
    EXPECT_EQ(button.args().size, QSize(150, 32));
    EXPECT_EQ(button.arrowRect(), QRect(124, 8, 16, 16));
    EXPECT_TRUE(QxChooseMarketBtn::arrowImage(true).endsWith("quotationlist_icon_retract@2x.png"));
    EXPECT_TRUE(
        QxChooseMarketBtn::arrowImage(false).endsWith("quotationlist_icon_dropdown@2x.png"));
    // Both arrows and the drop-down's tick are shipped pictures, 16 wide.
    for (const QString &path :
         { QxChooseMarketBtn::arrowImage(true), QxChooseMarketBtn::arrowImage(false),
           QStringLiteral("assets/images/quotationlist_icon_choice@2x.png") })
        EXPECT_EQ(ImageLoader::pixmap(path).deviceIndependentSize(), QSizeF(16, 16))
            << path.toStdString();
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);

    // Selected: the box takes color10.
    widgetstest::useTheme(true);
    const QxColorConfig colors;
    // setArgs() is given a complete set: fields not named here hold their defaults, not the values
    // passed to the constructor above.
    button.setArgs({ .title = QStringLiteral("港股"), .isSelected = true });
    const QImage selected = widgetstest::render(&button);
    // The rectangle holds 10 * 28 = 280 pixels, so more than 250 means that the box is filled
    // nearly throughout.
    EXPECT_GT(widgetstest::countColor(selected, colors.color10, QRect(2, 2, 10, 28), 2), 250);
    button.setArgs({ .title = QStringLiteral("港股"), .isSelected = false });
    const QImage plain = widgetstest::render(&button);
    EXPECT_GT(widgetstest::countColor(plain, colors.color01, QRect(2, 2, 10, 28), 2), 250);
}

TEST(QxMarketDropDown, ATapPicksItsEntryAndTheChosenOneIsHighlighted)
{
    widgetstest::useTheme(true);
    BtnInfo a { .title = QStringLiteral("美股"), .value = 108 };
    BtnInfo b { .title = QStringLiteral("美交所"), .value = 104, .isSelected = true };
    BtnInfo c { .title = QStringLiteral("纽交所"), .value = 105 };
    QList<int> picked;
    QxMarketDropDown list({ a, b, c }, [&](int index, const BtnInfo &entry) {
        picked << index;
        EXPECT_EQ(entry.value.toInt(), index == 2 ? 105 : entry.value.toInt());
    });
    // 90 px for three entries make 30 px each: y = 75 falls into the third, index 2, and y = 5
    // into the first.
    list.resize(150, 90);
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(40, 75));
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(picked, (QList<int> { 2, 0 }));

    const QxColorConfig colors;
    const QImage image = widgetstest::render(&list);
    // Entry 1, the selected one, covers y 30 to 60, and entry 2 the 30 px below. Each rectangle
    // has 6 * 26 = 156 pixels and keeps 2 px away from the entry's edges.
    EXPECT_GT(widgetstest::countColor(image, colors.color17, QRect(2, 32, 6, 26), 2), 100);
    EXPECT_GT(widgetstest::countColor(image, colors.color07, QRect(2, 62, 6, 26), 2), 100);
}
