/*
 * Pins down when TextChangeAnimation starts a sweep for a changed cell, which colours paint a
 * visible band, and how a running sweep advances and ends. Cells go in through setCell() under an
 * integer key, progress is read with value(), and tick() sends the repaint signal. The fixture
 * replaces the clock source with m_now, so time stands still until a test adds to it. The painting
 * test needs no cells, as the static paint() takes the progress as an argument.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include "kit/clock.h"
#include "widgets/text_change_animation.h"

namespace {

const QColor kTextChangeAnimationRise = QColor::fromRgba(TextChangeAnimation::kRiseRed);
const QColor kFall = QColor::fromRgba(TextChangeAnimation::kFallGreen);
// This constructor ignores the alpha byte and gives an opaque colour, unlike fromRgba() above,
// which keeps it.
const QColor kNeutral(0xFFE0E0E0);

class TextChangeAnimationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kit::Clock::setSource([this] { return QDateTime::fromMSecsSinceEpoch(m_now); });
    }
    // The source installed in SetUp() captures this fixture, so it has to be replaced before the
    // fixture is destroyed; a later clock read would otherwise use a dangling pointer.
    void TearDown() override { kit::Clock::setSource({}); }

    qint64 m_now = 1765700000000;
};

TEST_F(TextChangeAnimationTest, WhatCountsAsAChange)
{
    struct Case
    {
        const char *name;
        QString before;
        QColor beforeColor;
        QString after;
        QColor afterColor;
        bool sweeps;
    };
    // Zero with three decimals counts as an earlier price, while "0.00", "0.00%", an empty text
    // and "--" do not. A new colour on the same text is no change. Sweeping is also separate from
    // being visible: the neutral price move sweeps although its colour shows no band.
    const Case cases[] = {
        { "Hong Kong zero price", "0.000", kNeutral, "12.350", kTextChangeAnimationRise, true },
        { "A-share zero price", "0.00", kNeutral, "12.35", kTextChangeAnimationRise, false },
        { "zero change rate", "0.00%", kNeutral, "+1.20%", kTextChangeAnimationRise, false },
        { "no value yet", "", kNeutral, "12.35", kTextChangeAnimationRise, false },
        { "not loaded yet", "--", kNeutral, "12.35", kTextChangeAnimationRise, false },
        { "price move", "12.34", kTextChangeAnimationRise, "12.35", kTextChangeAnimationRise, true },
        { "price move in neutral", "12.34", kNeutral, "12.35", kNeutral, true },
        { "colour only", "12.34", kTextChangeAnimationRise, "12.34", kFall, false },
        { "same text", "12.34", kTextChangeAnimationRise, "12.34", kTextChangeAnimationRise, false },
        { "not a number any more", "12.34", kTextChangeAnimationRise, "--", kNeutral, true },
    };
    for (const Case &c : cases) {
        // A fresh object for each case makes key 1 unknown again, so the first setCell() only
        // records the starting text.
        TextChangeAnimation animation;
        EXPECT_TRUE(animation.setCell(1, c.before, c.beforeColor)) << c.name;
        EXPECT_FALSE(animation.isSweeping(1)) << c.name << ": a new cell does not flash";
        animation.setCell(1, c.after, c.afterColor);
        EXPECT_EQ(animation.isSweeping(1), c.sweeps) << c.name;
    }
}

TEST_F(TextChangeAnimationTest, OnlyRiseAndFallColoursShowABand)
{
    EXPECT_EQ(TextChangeAnimation::flashColor(kTextChangeAnimationRise), kTextChangeAnimationRise);
    EXPECT_EQ(TextChangeAnimation::flashColor(kFall), kFall);
    // Zero alpha stands for no flash; the rise and fall colours come back unchanged.
    EXPECT_EQ(TextChangeAnimation::flashColor(kNeutral).alpha(), 0);
    EXPECT_EQ(TextChangeAnimation::flashColor(QColor(0xFFF4B019)).alpha(), 0);

    QFont font;
    font.setPixelSize(14);
    const auto bandPixels = [&](const QColor &color, double v) {
        QImage image(200, 36, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        TextChangeAnimation::paint(p, QRectF(0, 0, 200, 36), QStringLiteral("888888.88"), color,
                                   Qt::AlignLeft, v, font);
        p.end();
        // Pixels of the band: reddish or greenish, left of the text's middle, in the gaps
        // between glyphs near the top of the text box.
        int n = 0;
        for (int x = 0; x < 200; ++x) {
            const QColor c = image.pixelColor(x, 11);
            if (c != Qt::black && c != color && (c.red() > 40 || c.green() > 40))
                ++n;
        }
        return n;
    };
    EXPECT_GT(bandPixels(kTextChangeAnimationRise, 0.9), 0);
    EXPECT_EQ(bandPixels(kTextChangeAnimationRise, 0), 0) << "no band at 0";
    // Compares with the picture at 0 instead of expecting no pixels, so whatever the neutral text
    // itself leaves on that row cancels out.
    EXPECT_EQ(bandPixels(kNeutral, 0.9), bandPixels(kNeutral, 0)) << "neutral never flashes";
}

TEST_F(TextChangeAnimationTest, AChangeDuringASweepNeitherRestartsNorLengthensIt)
{
    TextChangeAnimation animation(nullptr, 5);
    QSignalSpy repaints(&animation, &TextChangeAnimation::cellsToRepaint);
    animation.setCell(7, QStringLiteral("12.34"), kTextChangeAnimationRise);
    animation.setCell(8, QStringLiteral("1.00"), kTextChangeAnimationRise);
    animation.setCell(7, QStringLiteral("12.35"), kTextChangeAnimationRise);
    // Cell 8 was set only once and is therefore still new; only cell 7 has changed.
    EXPECT_EQ(animation.liveSweeps(), 1);
    EXPECT_DOUBLE_EQ(animation.value(7), 0);

    m_now += 400;
    EXPECT_DOUBLE_EQ(animation.value(7), 0.4);
    // The second change comes 400 ms into the sweep. At 500 ms the value must be 0.5; a restarted
    // sweep would give 0.1.
    animation.setCell(7, QStringLiteral("12.36"), kTextChangeAnimationRise);
    m_now += 100;
    EXPECT_DOUBLE_EQ(animation.value(7), 0.5) << "not restarted";
    animation.tick();
    ASSERT_EQ(repaints.size(), 1);
    EXPECT_EQ(repaints[0][0].value<QList<quint64>>(), QList<quint64> { 7 })
        << "only the flashing cell repaints";

    // This is 1000 ms after the first change. The value falls back to 0 instead of staying at 1,
    // and the tick that ends the sweep still signals once more.
    m_now += 500;
    EXPECT_DOUBLE_EQ(animation.value(7), 0) << "done after one second";
    animation.tick();
    EXPECT_FALSE(animation.isSweeping(7));
    EXPECT_EQ(animation.liveSweeps(), 0);
    ASSERT_EQ(repaints.size(), 2) << "the last frame clears the band";

    // A cell that leaves the screen and comes back is new.
    animation.retain([](quint64 key) { return key != 7; });
    EXPECT_FALSE(animation.hasCell(7));
    // The text differs from the last "12.36", so this would start a sweep if retain() had kept the
    // cell.
    animation.setCell(7, QStringLiteral("12.40"), kTextChangeAnimationRise);
    EXPECT_FALSE(animation.isSweeping(7));
}

} // namespace
