// Gallery pictures of the watch list without a server: the page, its empty state, the compact
// panel and the five-level order book over a demo list of every market.
#include <QImage>
#include <QPainter>
#include <memory>

#include "common/color/qx_color_config.h"
#include "gallery.h"
#include "kit/registry.h"
#include "pages/optional/optional_list_view.h"
#include "pages/optional/optional_page.h"
#include "widgets/qx_stock_gear_market.h"

namespace {

// Draws the watch list page, the compact panel and the order book next to each other in one image,
// with and without rows, for each theme and locale. Demo rows are derived from a price and its
// change, placed in the per-market lists of the page's logic and joined into the list of all
// markets. The first joined row also feeds the order book. The logic must be filled before its
// updates are flushed, and the widgets settled before they are grabbed.
OptionalRow demoRow(const char *code, const char *inner, const char *name, const char *market,
                    qint64 type, double price, double change, bool held, bool pool)
{
    auto s = std::make_shared<StockInfo>();
    s->code = QString::fromUtf8(code);
    s->innerCode = QString::fromUtf8(inner);
    s->name = QString::fromUtf8(name);
    s->marketNo = QString::fromUtf8(market);
    s->type = type;
    // The previous close follows from the other two, 388.4 - 4.2 = 384.2, and is the base of the
    // percentage below, about 1.09. Price and change must therefore differ.
    s->preClosingPrice = price - change;
    s->lastPrice = price;
    s->riseNum = change;
    s->risePercent = change / (price - change) * 100;
    s->openingPrice = price - change / 2;
    s->highPrice = price + 0.2;
    s->lowPrice = price - change - 0.1;
    s->totalQty = 12'345'678;
    // Fewer levels than the book can show, and more bids than asks, so it is also drawn with gaps.
    // Each quantity list must be as long as its price list.
    s->bidPrices = { price - 0.01, price - 0.02 };
    s->bidQtys = { 100'001, 2'300 };
    s->askPrices = { price + 0.01 };
    s->askQtys = { 100'000 };
    // Only type 3 rows get limits, ten percent around the previous close: 600000 closed at 10.65,
    // giving 11.715 and 9.585. The others carry 0.
    s->limitUpPrice = type == 3 ? (price - change) * 1.1 : 0;
    s->limitDownPrice = type == 3 ? (price - change) * 0.9 : 0;
    s->quoteTime = QStringLiteral("2026-12-14 10:15:30");
    s->isHeld = held;
    s->tradeState = pool ? 1 : 0;
    return s;
}

// Replaces whatever rows the logic held; with empty set the four lists stay cleared.
void fill(OptionalLogic &logic, bool empty)
{
    OptionalState &s = logic.state();
    s.stockAllListMaps.clear();
    s.stockHSListMaps.clear();
    s.stockHKListMaps.clear();
    s.stockUSListMaps.clear();
    if (!empty) {
        s.stockHKListMaps
            = { demoRow("00700", "00700_XHKG", "腾讯控股", "103", 1, 388.4, 4.2, true, false) };
        s.stockHSListMaps = {
            demoRow("600000", "600000_XSHG", "浦发银行", "101", 3, 10.52, -0.13, false, true),
            demoRow("000001", "000001_XSHE", "平安银行", "102", 3, 11.2, 0, false, false),
        };
        s.stockUSListMaps = { demoRow("AAPL", "AAPL_XNAS", "Apple Inc. Common Stock", "106", 2,
                                      195.27, 1.83, true, false) };
        // The joined list shares its row objects with the market lists. Index 1 is 600000, right
        // after the single Hong Kong row, and marking it here marks it in stockHSListMaps as well.
        s.stockAllListMaps = s.stockHKListMaps + s.stockHSListMaps + s.stockUSListMaps;
        s.stockAllListMaps.at(1)->isSelected = true;
    }
    s.selectedRow = 1;
    logic.changeMarket(OptionalState::kAll);
    logic.update();
}

} // namespace

void gallery::renderWatchList(const QString &folder)
{
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            for (bool empty : { false, true }) {
                auto page = std::make_unique<OptionalPage>();
                OptionalLogic *logic = page->logic();
                logic->changeLanguage();
                fill(*logic, empty);
                page->resize(1100, 330);
                page->show();
                OptionalListView panel({});
                panel.resize(280, 330);
                panel.show();
                QxStockGearMarket book;
                // The book paints no background of its own: its host's shows through.
                QPalette bookPalette = book.palette();
                bookPalette.setColor(QPalette::Window, QxColorConfig().color01);
                book.setPalette(bookPalette);
                book.setAutoFillBackground(true);
                // value(0) yields a null row for an empty list instead of failing, so the empty
                // pass leaves the book unset.
                const OptionalRow first = logic->state().stockAllListMaps.value(0);
                if (first)
                    book.setBook(first->bidQtys, first->bidPrices, first->preClosingPrice, 3,
                                 first->askQtys, first->askPrices);
                book.show();
                settle();
                logic->flushUpdates();
                settle();
                // Columns start at 0, 1110 and 1400, which leaves gaps of 10 after the 1100 page
                // and the 280 panel; 350 is the height of 330 plus 10 above and below.
                QImage image(QSize(1100 + 280 + 320 + 40, 350), QImage::Format_ARGB32);
                image.fill(QxColorConfig().color10);
                {
                    // The block ends the painter before the image is saved.
                    QPainter p(&image);
                    p.drawPixmap(0, 10, page->grab());
                    p.drawPixmap(1110, 10, panel.grab());
                    p.drawPixmap(1400, 10, book.grab());
                }
                image.save(
                    QStringLiteral("%1/watch_list_%2_%3%4.png")
                        .arg(folder, theme, locale, empty ? QStringLiteral("_empty") : QString()));
                page.reset();
                settle();
            }
        }
    }
}
