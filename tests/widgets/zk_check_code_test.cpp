#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <random>

#include "widgets/zk_check_code.h"
#include "widgets/zk_check_code_layout.h"

namespace {

ZkCheckCodeLayout::RandomInt seeded(unsigned seed)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine); };
}

// The running position past the last character: its right edge and the gap after it.
double runningWidth(const ZkCheckCodeLayout &layout)
{
    const auto &chars = layout.painterData;
    if (chars.isEmpty())
        return 0;
    const double gap = chars.size() > 1 ? chars[1].x - chars[0].x - chars[0].width : 3;
    return chars.last().x + chars.last().width + gap;
}

} // namespace

TEST(ZkCheckCodeLayoutTest, InvariantsHoldOverManySeeds)
{
    const QStringList codes { "a7Kx", "WWWW", "1111", "8b", "Qj9Z" };
    for (unsigned seed = 0; seed < 400; ++seed) {
        const QString code = codes[seed % codes.size()];
        const auto layout = ZkCheckCodeLayout::build(code, 5, 58, 28, seeded(seed));
        SCOPED_TRACE(seed);
        ASSERT_EQ(layout.painterData.size(), code.size());
        double widths = 0;
        for (const auto &c : layout.painterData)
            widths += c.width;
        // 3 px apart, closer where heavy characters would not fit the 58 px with it.
        const double gap = std::clamp((58 - widths) / code.size(), 0.0, 3.0);
        double sx = 0;
        for (int i = 0; i < layout.painterData.size(); ++i) {
            const auto &c = layout.painterData[i];
            EXPECT_EQ(c.text, code.mid(i, 1));
            EXPECT_EQ(c.font.weight() % 100, 0);
            EXPECT_GE(int(c.font.weight()), 100);
            EXPECT_LE(int(c.font.weight()), 900);
            EXPECT_GE(c.font.pixelSize(), 16);
            EXPECT_LE(c.font.pixelSize(), 20);
            EXPECT_EQ(c.color, QColor(0xFF5B360A));
            EXPECT_NEAR(c.x, sx, 1e-9); // laid out left to right
            EXPECT_GE(c.y, 0.0); // never above the top edge
            EXPECT_LT(c.y, 14.0); // starts in the upper half of the 28 px area
            sx += c.width + gap;
        }
        EXPECT_NEAR(layout.offsetX, (58 - sx) / 2, 1e-9);
        if (widths <= 58) { // the first and the last character inside the box
            EXPECT_GE(layout.offsetX, 0.0);
            EXPECT_LE(layout.offsetX + sx - gap, 58.0 + 1e-9);
        }

        ASSERT_EQ(layout.dotData.size(), 5);
        for (const auto &dot : layout.dotData) {
            EXPECT_GE(dot.x, 0);
            EXPECT_LE(dot.x, 52);
            EXPECT_GE(dot.y, 0);
            EXPECT_LE(dot.y, 22);
            EXPECT_GE(dot.dotWidth, 0);
            EXPECT_LE(dot.dotWidth, 5);
            EXPECT_EQ(dot.color.alpha(), 255);
            EXPECT_LE(dot.color.red(), 254);
            EXPECT_LE(dot.color.green(), 254);
            EXPECT_LE(dot.color.blue(), 254);
        }
    }
}

TEST(ZkCheckCodeLayoutTest, DrawsInTheDocumentedOrder)
{
    // Always the largest value: weight 900, size 16, lowest position; dots at the far corner.
    const auto high = ZkCheckCodeLayout::build("AB", 2, 58, 28, [](int n) { return n - 1; });
    for (const auto &c : high.painterData) {
        EXPECT_EQ(c.font.weight(), QFont::Black);
        EXPECT_EQ(c.font.pixelSize(), 16);
        EXPECT_DOUBLE_EQ(c.y, std::max(0.0, 27 - c.height));
    }
    for (const auto &dot : high.dotData) {
        EXPECT_EQ(dot.color, QColor(254, 254, 254));
        EXPECT_EQ(dot.x, 52);
        EXPECT_EQ(dot.y, 22);
        EXPECT_EQ(dot.dotWidth, 5);
    }

    // Always 0: thin, 20 px, on the top edge; invisible dots at the origin.
    const auto low = ZkCheckCodeLayout::build("AB", 2, 58, 28, [](int) { return 0; });
    for (const auto &c : low.painterData) {
        EXPECT_EQ(c.font.weight(), QFont::Thin);
        EXPECT_EQ(c.font.pixelSize(), 20);
        EXPECT_EQ(c.y, 0);
    }
    for (const auto &dot : low.dotData) {
        EXPECT_EQ(dot.color, QColor(0, 0, 0));
        EXPECT_EQ(dot.dotWidth, 0);
    }
}

TEST(ZkCheckCodeLayoutTest, EmptyAndOverlongCodes)
{
    const auto empty = ZkCheckCodeLayout::build("", 5, 58, 28, seeded(1));
    EXPECT_TRUE(empty.painterData.isEmpty());
    EXPECT_DOUBLE_EQ(empty.offsetX, 29);
    EXPECT_EQ(empty.dotData.size(), 5);

    // Wider than the area with no gaps: a negative offset, overflowing both sides by the same
    // amount.
    const auto wide = ZkCheckCodeLayout::build("WWWWWWWW", 5, 58, 28, seeded(2));
    const double sx = runningWidth(wide);
    ASSERT_GT(sx, 58);
    EXPECT_LT(wide.offsetX, 0);
    EXPECT_DOUBLE_EQ(-wide.offsetX, wide.offsetX + sx - 58);

    // A tiny area never asks the generator for an empty range.
    const auto tiny = ZkCheckCodeLayout::build("ab", 3, 2, 2, [](int n) {
        EXPECT_GT(n, 0);
        return 0;
    });
    EXPECT_EQ(tiny.dotData.size(), 3);
}

TEST(ZkCheckCodeLayoutTest, ViewIsAtLeastTheAreaAndFitsFourWideDigits)
{
    const QSize none = ZkCheckCodeLayout::viewSize(0, 58, 28);
    EXPECT_EQ(none, QSize(58, 28));
    const QSize four = ZkCheckCodeLayout::viewSize(4, 58, 28);
    EXPECT_EQ(four.height(), 28);
    EXPECT_GE(four.width(), 58);
    EXPECT_GE(ZkCheckCodeLayout::viewSize(12, 58, 28).width(), four.width());
}

TEST(ZkCheckCodeTest, EveryRebuildMakesANewArrangementAndDrawsIt)
{
    ZkCheckCode view("a7Kx");
    int calls = 0;
    view.setRandomSource([&calls](int n) { return (calls++ * 7) % n; });
    const auto first = view.currentLayout();
    view.rebuild();
    const auto second = view.currentLayout();
    EXPECT_EQ(second.painterData.size(), 4);
    bool differs = false;
    for (int i = 0; i < 4; ++i)
        differs |= first.painterData[i].font != second.painterData[i].font
            || first.painterData[i].y != second.painterData[i].y;
    for (int i = 0; i < 5; ++i)
        differs |= first.dotData[i].color != second.dotData[i].color;
    EXPECT_TRUE(differs);

    view.setCode("");
    EXPECT_TRUE(view.currentLayout().painterData.isEmpty());
    view.setCode("9Xy2");
    EXPECT_EQ(view.currentLayout().painterData.size(), 4);
    EXPECT_EQ(view.height(), 28);

    // The characters leave ink of their colour on the picture.
    view.setRandomSource(seeded(5));
    const QImage image = view.grab().toImage();
    int brown = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 200 && qAbs(c.red() - 0x5B) < 30 && qAbs(c.green() - 0x36) < 30
                && qAbs(c.blue() - 0x0A) < 30)
                ++brown;
        }
    EXPECT_GT(brown, 10);
}
