/*
 * Checks that pictures load at a logical size set by the @Nx mark in their file name, and that a
 * button showing such a picture makes room for the logical width asked for. The first test asks
 * the loader directly; the second sees the result only through the button's size hint.
 */
#include <gtest/gtest.h>

#include "widgets/image_loader.h"
#include "widgets/qx_click_image_top_title_btn.h"

namespace {
const QString kDouble = QStringLiteral("assets/images/login_icon_openanaccount@2x.png"); // 48 px
const QString kSingle = QStringLiteral("assets/images/icon_select.png");
} // namespace

TEST(ImageLoaderTest, DoubleDensityPicturesKeepTheirRatioAndWidthsAreLogical)
{
    struct Row
    {
        QString path;
        int width;
        QSizeF logical;
    };
    // Loaded before the table because the expected sizes of kSingle's rows come from the picture
    // itself, while kDouble's follow from its 48 px.
    const QPixmap single = ImageLoader::pixmap(kSingle);
    ASSERT_FALSE(single.isNull());
    const Row rows[] = {
        { kDouble, 0, QSizeF(24, 24) }, // its own size: half its pixels
        { kDouble, 24, QSizeF(24, 24) }, // the login window's bottom row
        { kDouble, 16, QSizeF(16, 16) },
        { kSingle, 0, QSizeF(single.size()) },
        { kSingle, 14, QSizeF(14, 14 * single.height() / double(single.width())) },
    };
    for (const Row &row : rows) {
        const QPixmap pixmap = ImageLoader::pixmap(row.path, row.width);
        ASSERT_FALSE(pixmap.isNull()) << row.path.toStdString();
        EXPECT_EQ(pixmap.deviceIndependentSize(), row.logical)
            << row.path.toStdString() << " at " << row.width;
    }
    EXPECT_EQ(ImageLoader::pixmap(kDouble).devicePixelRatio(), 2.0);
    EXPECT_EQ(ImageLoader::ratioOfName("a/b/bg@3x.png"), 3.0);
    // Only the file name counts: the @2x here belongs to a directory.
    EXPECT_EQ(ImageLoader::ratioOfName("a/b@2x/bg.png"), 1.0);
    EXPECT_TRUE(ImageLoader::pixmap("assets/images/none.png", 24).isNull());
}

TEST(ImageLoaderTest, ImageOverTitleButtonDrawsItsDoubleDensityIconAtTheAskedWidth)
{
    QxClickImageTopTitleBtn::Options options;
    options.imageWidth = 24;
    QxClickImageTopTitleBtn withIcon(kDouble, "Open", {}, options);
    QxClickImageTopTitleBtn withoutIcon("assets/images/none.png", "Open", {}, options);
    // Both buttons share title and options and the second picture does not load, so the difference
    // is what the icon adds: 24 logical px, not 48.
    EXPECT_EQ(withIcon.sizeHint().height() - withoutIcon.sizeHint().height(), 24);
}
