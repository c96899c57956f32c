/*
 * Drives a row of switch segments with real mouse clicks and reads the result back from callbacks,
 * sizes and single pixels of the rendered image. A click only reports its position through onTap;
 * the selection moves when the owner calls setIndex(), and a new rendering then shows it. A shared
 * helper supplies the parameters, which the tests vary before building a view. The button
 * description record is tested without a widget, through its defaults and its choice of image.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "common/color/qx_color_config.h"
#include "widgets/btn_info.h"
#include "widgets/button_switch_page.h"
#include "widgets_test_support.h"

using widgetstest::countColor;
using widgetstest::pixel;
using widgetstest::render;

namespace {
// Three segments of 60 by 30 with the middle one selected, so they cover x 0 to 59, 60 to 119 and
// 120 to 179. Every colour is different, which lets one pixel tell which state was painted.
ButtonSwitchPage::Params params(std::function<void(int)> onTap)
{
    ButtonSwitchPage::Params p;
    p.titles = { "日K", "周K", "月K" };
    p.index = 1;
    p.onTap = std::move(onTap);
    p.itemWidth = 60;
    p.textColor = QColor(0xFF888888);
    p.selectedTextColor = QColor(0xFF222222);
    p.bgColor = QColor(0xFF203040);
    p.selectedBgColor = QColor(0xFFF4B019);
    p.borderColor = QColor(0xFFFF0000);
    p.itemHeight = 30;
    return p;
}
} // namespace

TEST(ButtonSwitchPageTest, PressReportsPositionAndOnlyIndexSelects)
{
    QList<int> taps;
    ButtonSwitchPage view(params([&](int i) { taps << i; }));
    // The pixel positions below count on the natural size, 3 × 60 = 180 wide and 30 high.
    view.resize(view.sizeHint());
    view.show();
    ASSERT_EQ(view.segmentCount(), 3);
    EXPECT_EQ(view.sizeHint(), QSize(180, 30));
    EXPECT_EQ(view.segment(0)->size(), QSize(60, 30));

    QTest::mouseClick(view.segment(1), Qt::LeftButton); // the selected one too
    QTest::mouseClick(view.segment(2), Qt::LeftButton);
    EXPECT_EQ(taps, (QList<int> { 1, 2 }));
    EXPECT_EQ(view.index(), 1); // the view does not move its selection itself

    QImage image = render(&view);
    // x = 90 is the middle of segment 1 and x = 150 the middle of segment 2. y = 4 keeps to the
    // upper edge, away from the centre of the segment.
    EXPECT_EQ(pixel(image, { 90, 4 }), QColor(0xFFF4B019));
    EXPECT_EQ(pixel(image, { 150, 4 }), QColor(0xFF203040));
    view.setIndex(2);
    // The image is a snapshot, so the view has to be rendered again after the index changes.
    image = render(&view);
    EXPECT_EQ(pixel(image, { 90, 4 }), QColor(0xFF203040));
    EXPECT_EQ(pixel(image, { 150, 4 }), QColor(0xFFF4B019));
}

TEST(ButtonSwitchPageTest, OutlineAndDividers)
{
    // The divider colour comes from the theme, so the theme is fixed before anything is painted or
    // compared.
    widgetstest::useTheme(true);
    auto p = params({});
    p.selectedBorderColor = QColor(0xFF00FF00);
    ButtonSwitchPage outlined(p);
    outlined.resize(outlined.sizeHint());
    QImage image = render(&outlined);
    EXPECT_EQ(pixel(image, { 30, 0 }), QColor(0xFFFF0000)); // unselected outline
    EXPECT_EQ(pixel(image, { 90, 0 }), QColor(0xFF00FF00)); // selected outline
    // The divider line just inside the right outline of each segment.
    EXPECT_EQ(pixel(image, { 58, 15 }), QxColorConfig().color10);

    p.borderWidth = 0;
    ButtonSwitchPage bare(p);
    bare.resize(bare.sizeHint());
    image = render(&bare);
    EXPECT_EQ(countColor(image, QColor(0xFFFF0000), {}, 20), 0);
    EXPECT_EQ(countColor(image, QColor(0xFF00FF00), {}, 20), 0);
    // With no outline to stay clear of, the divider moves to the last column of its segment: 60 -
    // 1 = 59 and 120 - 1 = 119, where the outlined row had it at 58.
    EXPECT_EQ(pixel(image, { 59, 15 }), QxColorConfig().color10);
    EXPECT_EQ(pixel(image, { 119, 15 }), QxColorConfig().color10);
}

TEST(ButtonSwitchPageTest, NoTitlesDrawsNothing)
{
    auto p = params({});
    p.titles.clear();
    ButtonSwitchPage view(p);
    EXPECT_EQ(view.segmentCount(), 0);
    // The height collapses too, although itemHeight is still 30: an empty row must not keep a
    // blank strip in its layout.
    EXPECT_EQ(view.sizeHint(), QSize(0, 0));
    EXPECT_EQ(view.height(), 0);
}

TEST(BtnInfoTest, DefaultsAndImageChoice)
{
    const BtnInfo plain { .title = "刷新" };
    EXPECT_TRUE(plain.image.isEmpty() && plain.selectedImage.isEmpty() && plain.hoverImage.isEmpty()
                && plain.selectedHoverImage.isEmpty());
    EXPECT_FALSE(plain.isSelected);
    EXPECT_FALSE(plain.hasDropDown);
    EXPECT_FALSE(plain.isDropDownOpen);
    EXPECT_TRUE(plain.subItems.isEmpty());
    EXPECT_FALSE(plain.size.has_value());
    EXPECT_EQ(plain.alignment, Qt::AlignCenter);
    // An invalid colour or value stands for "not given", so users of the record have to test
    // isValid() before using either.
    EXPECT_FALSE(plain.color.isValid());
    EXPECT_FALSE(plain.value.isValid());

    BtnInfo info {
        .image = "n", .selectedImage = "s", .hoverImage = "h", .selectedHoverImage = "sh"
    };
    // The argument is the hover state, while the selected state is read from the record at the
    // time of the call. The two together pick one of the four images, which is why changing
    // isSelected below is enough to change both answers.
    EXPECT_EQ(info.imageFor(false), "n");
    EXPECT_EQ(info.imageFor(true), "h");
    info.isSelected = true;
    EXPECT_EQ(info.imageFor(false), "s");
    EXPECT_EQ(info.imageFor(true), "sh");

    const BtnInfo tab { .value = 107,
                        .hasDropDown = true,
                        .subItems = { BtnInfo { .title = "沪A", .value = 101 } } };
    EXPECT_EQ(tab.subItems.size(), 1);
    EXPECT_EQ(tab.subItems[0].value.toInt(), 101);
}
