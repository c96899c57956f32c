// Bank logos: fetched from the peer's own address and kept per address; an address that is
// not http(s), a body over the cap or bytes that are no picture give the placeholder.
#include <QBuffer>

#include "pages/mine/bank_card/bank_card_fixture.h"

namespace {

// Checks the logo loader through its callback, its decoder and the rows that show its pictures. A
// failed load still calls back, with the placeholder, so the tests compare pictures instead of
// waiting for an error. The loader is a singleton with a cache; the base fixture clears it in
// SetUp, which is why a test can count fetches from its own first load.
class BankLogoTest : public BankCardFixture
{
protected:
    // Turns the callback into a return value. The callback writes to a local variable, so the
    // function must not return before the wait is over.
    QPixmap loadNow(const QString &address)
    {
        std::optional<QPixmap> out;
        BankLogoLoader::instance()->load(address, nullptr,
                                         [&](const QPixmap &picture) { out = picture; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return out.has_value(); }))
            << address.toStdString();
        return out.value_or(QPixmap());
    }
    static bool isPlaceholder(const QPixmap &picture)
    {
        // Compared as images, pixel by pixel, because QPixmap has no equality operator.
        return picture.toImage() == BankLogoLoader::placeholder().toImage();
    }
};

TEST_F(BankLogoTest, PeerLogoIsFetchedOnceAndDecoded)
{
    const QString address = m_peer.httpBaseUrl() + Modes::logoPath;
    const QPixmap logo = loadNow(address);
    EXPECT_EQ(logo.size(), QSize(16, 16));
    EXPECT_FALSE(isPlaceholder(logo));
    EXPECT_EQ(logo.toImage().pixelColor(8, 8), QColor(0xFF2992E4));
    // The picture is not looked at; only the peer's request count after it matters.
    loadNow(address);
    EXPECT_EQ(m_peer.requestCount(Modes::logoPath), 1) << "the second load comes from the cache";
}

TEST_F(BankLogoTest, RefusedAddressesAndBodiesGiveThePlaceholder)
{
    const struct
    {
        // Whether the loader goes to the network at all. Addresses with false must be turned down
        // before a request is made, the others only after the reply.
        QString address;
        bool fetched;
    } cases[] = {
        { m_peer.httpBaseUrl() + Modes::largeLogoPath, true }, // 300 KiB
        { m_peer.httpBaseUrl() + "PeerAssets/no-such-logo.png", true }, // 404
        { m_peer.httpBaseUrl() + "Customer/openaccount/v1/loadSelectList", true }, // JSON
        { Modes::fileLogo, false },
        { QStringLiteral("ftp://127.0.0.1/logo.png"), false },
        { QStringLiteral("data:image/png;base64,iVBORw0KGgo="), false },
        { QString(), false },
    };
    for (const auto &c : cases) {
        // Read anew for each case, because the counter runs on over the whole table.
        const int fetches = BankLogoLoader::instance()->fetchCount();
        EXPECT_TRUE(isPlaceholder(loadNow(c.address))) << c.address.toStdString();
        EXPECT_EQ(BankLogoLoader::instance()->fetchCount() - fetches, c.fetched ? 1 : 0)
            << c.address.toStdString();
    }
    EXPECT_EQ(m_peer.requestCount(Modes::largeLogoPath), 1);
}

TEST(BankLogoDecode, BoundedPictures)
{
    // The decoder reports failure with a null pixmap; putting the placeholder in its stead is left
    // to its caller.
    EXPECT_TRUE(BankLogoLoader::decode(QByteArray("not a picture")).isNull());
    // A header that claims a huge picture is refused before it is decoded.
    QImage big(2048, 8, QImage::Format_ARGB32);
    // One colour over 2048 x 8 pixels packs into a small PNG, so the refusal must come from the
    // dimensions and not from the number of bytes.
    big.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    big.save(&buffer, "PNG");
    EXPECT_TRUE(BankLogoLoader::decode(bytes).isNull());
}

TEST_F(BankLogoTest, ListRowsShowTheLogos)
{
    openAs(Modes::email);
    QLabel *first = child(m_page->list()->row(0), "bankLogo");
    QLabel *second = child(m_page->list()->row(1), "bankLogo");
    QLabel *third = child(m_page->list()->row(2), "bankLogo");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->size(), QSize(16, 16));
    // A row's logo label holds no picture until the loader has answered, so the wait is for the
    // pixmaps to be set.
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return !first->pixmap().isNull() && !second->pixmap().isNull(); }));
    EXPECT_FALSE(isPlaceholder(first->pixmap()));
    EXPECT_TRUE(isPlaceholder(second->pixmap())) << "over the cap";
    EXPECT_TRUE(isPlaceholder(third->pixmap())) << "a file: address";
}

} // namespace
