// Order entry: the confirmations, the form building blocks and the pickers.
#include <QVBoxLayout>

#include "gallery.h"
#include "kit/text_controller.h"
#include "pages/main/stock_search.h"
#include "pages/trade/algo/view/algo_order_dialog.h"
#include "pages/trade/algo/view/algo_select_pop.h"
#include "pages/trade/algo/view/trade_num_warn.h"
#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "pages/trade/order_trade/common/trade_login_page.h"
#include "pages/trade/order_trade/common/trade_warn_page.h"
#include "pages/trade/order_trade/trade_deal/trade_confirm.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "pages/trade/trade_new/view/search_code_pop_view.h"
#include "pages/trade/trade_new/view/trade_quick_num_page.h"
#include "pages/trade/trade_new/view/trade_shares_view.h"
#include "pages/trade/trade_new/view/trade_time_select.h"
#include "services/bean/stock_info.h"
#include "utils/translation/translate.h"

namespace {

// A panel in the order screens' background holding `content` (owned by it).
QWidget *card(QWidget *content, int width)
{
    // Has no parent, so the caller owns it and must delete it. Adding content to the layout makes
    // it a child that is deleted with the panel.
    auto *panel = new QWidget;
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    // This is the colour that the automatic background fill paints with.
    palette.setColor(QPalette::Window, TradeColorTool().bgColor());
    panel->setPalette(palette);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(content);
    // The width is fixed first so that adjustSize works out the height for that width. A panel of
    // 330 leaves 306 for the content inside the margins of 12.
    panel->setFixedWidth(width);
    panel->adjustSize();
    return panel;
}

// Fills only what the picker rows need. The caller may set more fields on the result, as the price
// limits below show.
std::shared_ptr<StockInfo> sampleStock(const QString &code, const QString &name,
                                       const QString &market)
{
    auto s = std::make_shared<StockInfo>();
    s->code = code;
    s->name = name;
    s->marketNo = market;
    s->listKind = 1;
    return s;
}

} // namespace

// Writes three sheets per theme and locale: dialogs, form blocks and pickers. Values go in through
// constructors and argument structs, so there is no logic state to fill or flush. Controllers
// passed by pointer are declared before the panels that use them, and so are destroyed after them.
void gallery::renderOrderEntry(const QString &folder)
{
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            const QString tag = QStringLiteral("%1_%2").arg(theme, locale);
            // Created on each pass after useTheme, so its colours are asked for under the current
            // theme.
            const TradeColorTool colors;

            TradeOrderModel order;
            // The field names do not match what they carry here: id holds the stock name, bankUser
            // the code, bankAccount the price, bankName the quantity and swiftCode the total. The
            // figures agree, as 1,000 times 321.400 is 321,400.00.
            order.id = QStringLiteral("腾讯控股");
            order.bankUser = QStringLiteral("00700");
            order.bankAccount = QStringLiteral("321.400");
            order.bankName = QStringLiteral("1,000") + tr_("股");
            order.swiftCode = QStringLiteral("321,400.00 HKD");
            TradeConfirm confirm(order, "（" + tr_("买") + "）", QColor(TradeColorTool::kBuy), {});
            AlgoDialogModel algo;
            algo.algoType = 3;
            algo.typeName = QStringLiteral("Trigger");
            algo.stockName = QStringLiteral("贵州茅台");
            algo.stockCode = QStringLiteral("600519");
            algo.sideText = "（" + tr_("卖") + "）";
            algo.priceText = tr_("对手二档");
            algo.numText = QStringLiteral("12,000") + tr_("股");
            // Far longer than the other texts, to show how the dialog lays out a long amount. The
            // two sums fit a rate of 1.09.
            algo.amountText = QStringLiteral(
                "20,520,000.00 CNY ≈ 22,366,800.00 HKD (incl. estimated fees, levies and "
                "stamp duty of the exchange, settled at the day's rate)");
            algo.triggerConditionText = tr_("大于等于");
            algo.triggerPriceText = QStringLiteral("1,700.00");
            AlgoOrderDialog algoDialog(algo, QColor(TradeColorTool::kSell), {});
            TradeNumWarn warn(300000);
            // These three live on the stack and are grabbed without being shown. saveSheet only
            // borrows them.
            saveSheet({ &confirm, &algoDialog, &warn },
                      QStringLiteral("%1/order_dialogs_%2.png").arg(folder, tag));

            kit::TextController price;
            price.setText(QStringLiteral("321.400"));
            // Left without text, so the quantity field has its hint to show, while the price field
            // has a value.
            kit::TextController quantity;
            // The values are given by position, so their order must follow the struct. The 3 is
            // the number of decimals, in line with the text 321.400, and the closing 160 is the
            // field width.
            AddSubButtonPage::Args priceArgs { tr_("交易价格"),
                                               colors.leftTextColor(),
                                               &price,
                                               3,
                                               colors.fieldColor(),
                                               tr_("买入价"),
                                               colors.hitStringColor(),
                                               colors.borderColor(),
                                               {},
                                               {},
                                               160 };
            // Starts as a copy, so colours and callbacks stay the same. The controller has to be
            // replaced, or both fields would share one text.
            AddSubButtonPage::Args quantityArgs = priceArgs;
            quantityArgs.labelText = tr_("交易数量");
            quantityArgs.controller = &quantity;
            quantityArgs.digitInt = 0;
            quantityArgs.hintText = tr_("买入量");
            quantityArgs.fieldWidth = 200;
            auto *fields = new QWidget;
            auto *fieldColumn = new QVBoxLayout(fields);
            fieldColumn->setContentsMargins(0, 0, 0, 0);
            // The widgets created without a parent here become children of fields through its
            // layout, and fields in turn belongs to the card made below.
            fieldColumn->addWidget(new AddSubButtonPage(priceArgs));
            fieldColumn->addWidget(new AddSubButtonPage(quantityArgs));
            fieldColumn->addWidget(new TradeWarnPage(true));
            fieldColumn->addWidget(new TradeQuickNumPage(1, {}));
            fieldColumn->addWidget(new TradeTimeSelect(tr_("起止时间"), QStringLiteral("09:31"),
                                                       QStringLiteral("14:55"), {}));
            auto *pop = new AlgoSelectPop({ "限价单", "TWAP", "VWAP", "Trigger" }, {});
            // The 4 is the number of entries in the list above. Change both together, or the popup
            // is too short or has empty space.
            pop->setFixedHeight(4 * AlgoSelectPop::kRowHeight);
            // The pointer owns the panel and with it everything inside. It is declared after price
            // and quantity, so the fields are destroyed before the controllers they point to.
            std::unique_ptr<QWidget> formCard(card(fields, 330));
            std::unique_ptr<QWidget> popCard(card(pop, 150));
            // The same page is built with 1 and then with 0, giving the sign-in and the
            // open-account form side by side.
            std::unique_ptr<QWidget> signIn(card(new TradeLoginPage(1, {}, {}), 260));
            std::unique_ptr<QWidget> openAccount(card(new TradeLoginPage(0, {}, {}), 260));
            saveSheet({ formCard.get(), popCard.get(), signIn.get(), openAccount.get() },
                      QStringLiteral("%1/order_blocks_%2.png").arg(folder, tag));

            kit::TextController code;
            code.setText(QStringLiteral("腾讯控股"));
            SearchCodePopView::Args searchArgs;
            // The text box holds the stock's name, while the code travels separately in the next
            // field. The controller is borrowed and must outlive the view.
            searchArgs.stockCodeVC = &code;
            searchArgs.code = QStringLiteral("00700");
            searchArgs.isSelectStock = true;
            auto stockInfo = sampleStock(QStringLiteral("00700"), QStringLiteral("腾讯控股"),
                                         QStringLiteral("103"));
            // The limits lie about 10 percent above and below the previous close of 321.4.
            stockInfo->limitUpPrice = 353.6;
            stockInfo->limitDownPrice = 289.2;
            TradeSharesView::Args book;
            // Prices and quantities are matched by position, best level first, so the lists must
            // stay equally long. Asks rise from 321.6 and bids fall from 321.4.
            book.askPrices = { 321.6, 321.8, 322.0, 322.2, 322.4 };
            // Runs from 800 to 200,000,000 to show how small and very large quantities fit the
            // same column.
            book.askQtys = { 12300, 123456, 800, 200000000, 45600 };
            // The fourth bid has price 0 with a quantity of 900, and the fifth has price 320.6
            // with quantity 0, so the view meets a level lacking either half.
            book.bidPrices = { 321.4, 321.2, 321.0, 0, 320.6 };
            book.bidQtys = { 5600, 100000, 2300, 900, 0 };
            book.preClosingPrice = 321.4;
            book.digitInt = 3;
            // The pointer is shared, not the data copied, so the view sees the limits set above.
            book.stockInfo = stockInfo;
            auto *pickers = new QWidget;
            auto *pickerColumn = new QVBoxLayout(pickers);
            pickerColumn->setContentsMargins(0, 0, 0, 0);
            pickerColumn->addWidget(new SearchCodePopView(searchArgs));
            pickerColumn->addWidget(new TradeSharesView(book));
            std::unique_ptr<QWidget> pickerCard(card(pickers, 330));
            // Four different market numbers, so the panel can show how it marks each one.
            const QList<std::shared_ptr<StockInfo>> rows {
                sampleStock(QStringLiteral("00700"), QStringLiteral("腾讯控股"),
                            QStringLiteral("103")),
                sampleStock(QStringLiteral("600000"), QStringLiteral("浦发银行"),
                            QStringLiteral("101")),
                sampleStock(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("106")),
                sampleStock(QStringLiteral("X00"), QStringLiteral("Fund 00"),
                            QStringLiteral("999")),
            };
            std::unique_ptr<QWidget> suggestions(StockSearch::buildPanel(rows, 200, {}));
            // The same panel with no rows, to picture a search without results. The caller owns
            // both panels, hence the unique pointers.
            std::unique_ptr<QWidget> empty(StockSearch::buildPanel({}, 200, {}));
            saveSheet({ pickerCard.get(), suggestions.get(), empty.get() },
                      QStringLiteral("%1/order_pickers_%2.png").arg(folder, tag));
            // Runs the events left by this pass while its widgets still exist, before the next
            // locale or theme is set.
            settle();
        }
    }
}
