/*
 * Checks that a group of two tiles reports a tapped tile's value through a callback, and that the
 * marks follow the group value which the callback hands back to both tiles.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <vector>

#include "dialog/mine/choose_box_page.h"
#include "widgets/radio_list_tile_super.h"

namespace {

// A group of currency tiles as a money dialog builds it: only a change is reported, and the
// owner's redraw moves the mark.
TEST(ChooseBoxPageTest, GroupReportsOnlyAChangeAndFollowsTheOwner)
{
    QWidget host;
    std::vector<int> reported;
    std::vector<ChooseBoxPage *> tiles;
    // Captures the vectors by reference, because the tiles are added after the callback has been
    // made.
    const auto changed = [&](int value) {
        reported.push_back(value);
        for (ChooseBoxPage *tile : tiles)
            tile->setGroupValue(value);
    };
    // The group starts at -1, which matches neither tile's value, 0 or 1.
    tiles.push_back(new ChooseBoxPage("HKD", 80, 0, -1, changed, &host));
    tiles.push_back(new ChooseBoxPage("CNH", 80, 1, -1, changed, &host));
    EXPECT_EQ(tiles[0]->width(), 80);
    EXPECT_EQ(qobject_cast<QLabel *>(tiles[1]->tile()->titleView())->text(), "CNH");
    EXPECT_FALSE(tiles[0]->tile()->isChecked()) << "nothing chosen at first";

    // Three taps, two reports: 1, nothing for the repeated tap, then 0.
    QTest::mouseClick(tiles[1]->tile(), Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseClick(tiles[1]->tile(), Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseClick(tiles[0]->tile(), Qt::LeftButton, {}, tiles[0]->tile()->markRect().center());
    EXPECT_EQ(reported, (std::vector<int> { 1, 0 })) << "a tap on the chosen tile says nothing";
    EXPECT_TRUE(tiles[0]->tile()->isChecked());
    EXPECT_FALSE(tiles[1]->tile()->isChecked());
}

} // namespace
