// The money dialogs: deposit entries, the deposit notice form with the company's bank account,
// withdrawal with its penalty confirmation, and the institution transfer with its own.
#include <QBuffer>
#include <QImage>
#include <memory>

#include "dialog/mine/my_transfer_page.h"
#include "dialog/mine/transfer_fx_page.h"
#include "dialog/trade/cash_fx_page.h"
#include "dialog/trade/my_start_golden_company_account.h"
#include "dialog/trade/qx_trade_golden_page.h"
#include "dialog/trade/qx_trade_start_golden_page.h"
#include "dialog/trade/trade_with_drop_page.h"
#include "gallery.h"
#include "kit/registry.h"

namespace {

// Renders sample deposit, withdrawal and transfer dialogs to two PNG sheets for every pairing of
// theme and locale. The helpers make a small receipt image and a bank card, and renderFunds writes
// them with other made-up values straight into the pages' logic states. Theme and locale are set
// before the widgets are built. State is written first, then update, settle, flushUpdates and
// settle again run before saveSheet takes the picture. The widgets of one sheet are destroyed
// before the registry is cleared for the next.
QByteArray receipt()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(QColor(0xFFE8EEF4));
    // Draws five bars, at y = 10, 22, 34, 46 and 58, since 70 fails the test. With x from 10 to
    // 109, every pixel stays inside the 120 by 80 image.
    for (int y = 10; y < 70; y += 12)
        for (int x = 10; x < 110; ++x)
            image.setPixel(x, y, 0xFF8899AA);
    QByteArray bytes;
    // The buffer writes into bytes through the pointer, so bytes is declared first and outlives
    // it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A device has no file suffix from which Qt could pick a format, so PNG is named.
    image.save(&buffer, "PNG");
    return bytes;
}

BankCardListModel card()
{
    BankCardListModel c;
    c.id = 1;
    c.bankName = QStringLiteral("示范银行");
    c.cardNoEdit = QStringLiteral("6222021234561234");
    // Takes no argument, so the card number has to be in place before this call.
    c.fillCardTail();
    return c;
}

} // namespace

void gallery::renderFunds(const QString &folder)
{
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            {
                auto golden = std::make_unique<QxTradeGoldenPage>();
                // A reference, so the loop appends to the page's own list. A copy would leave the
                // page without these rows.
                QList<CurrencyMoneyInfo> &entries = golden->logic()->state().goldenList;
                for (int i = 0; i < 6; ++i) {
                    CurrencyMoneyInfo e;
                    // Odd rows are CNH and even rows HKD, while the status runs 0, 1, 2 twice, so
                    // the six rows cover every pairing of the two. Prices are multiples of 1500
                    // except row 1, which is 3000.25 and shows decimals.
                    e.currency = i % 2 ? QStringLiteral("CNH") : QStringLiteral("HKD");
                    e.price = 1500.0 * (i + 1) + (i == 1 ? 0.25 : 0);
                    e.status = i % 3;
                    entries << e;
                }
                golden->logic()->update();
                auto form = std::make_unique<QxTradeStartGoldenPage>();
                TradeStartGoldenState &s = form->logic()->state();
                s.cardList = { card() };
                // Built separately from the list entry but with equal values, so the selected card
                // corresponds to the one on offer.
                s.card = card();
                s.goldenCurrency = 3;
                s.accountCurrency = 2;
                s.controller.setText(QStringLiteral("1,234.5"));
                s.img = QStringLiteral("receipt.png");
                s.imgBytes = receipt();
                form->logic()->update();
                // This page gets its text through the constructor and has no state to fill, so it
                // is absent from the flush calls below.
                auto company = std::make_unique<MyStartGoldenCompanyAccount>(QStringLiteral(
                    "<h3>Quorvex Securities Limited</h3><p>收款银行：香港示范银行</p>"
                    "<p>港币账号：<b>012-345-678901-001</b></p><p>人民币账号：<b>012-345-678901-002"
                    "</b></p><p>SWIFT：DEMOHKHH</p><p><a "
                    "href=\"https://example.invalid\">汇款指引</a></p>"));
                // The first settle runs events queued by construction and update. The second
                // handles whatever the flushes queue, so the picture shows finished widgets.
                settle();
                golden->logic()->flushUpdates();
                form->logic()->flushUpdates();
                settle();
                saveSheet({ golden.get(), form.get(), company.get() },
                          QStringLiteral("%1/funds_deposit_%2_%3.png").arg(folder, theme, locale));
            }
            // Stands outside the block on purpose: the pages, and the references into their
            // states, are gone before the registry is emptied.
            kit::Registry::instance().clear();
            settle();
            {
                auto drop = std::make_unique<TradeWithDropPage>();
                TradeWithDropState &s = drop->logic()->state();
                DBUserTradeAccount account;
                account.accountNo = QStringLiteral("80012345");
                s.tradeAccount = account;
                s.currencyIndex = 2;
                s.canCashText = QStringLiteral("10,000.00");
                s.card = card();
                s.controller.setText(QStringLiteral("2,000"));
                drop->logic()->update();
                // One model feeds both penalty pages, and 10,000 available with 2,000 moved is
                // repeated in the pages before them, so the four pictures agree.
                FxCashModel fx;
                fx.currentCash = 10000;
                fx.interest = 0.01;
                // The callbacks here and in the transfer page are empty because the gallery only
                // takes pictures and presses no button.
                auto cash = std::make_unique<CashFxPage>(2, fx, QStringLiteral("80012345"), 2000, 1,
                                                         [] {});
                auto transfer = std::make_unique<MyTransferPage>();
                MyTransferState &t = transfer->logic()->state();
                t.accountNo = QStringLiteral("80140100");
                t.outAccountText = QStringLiteral("ORG1401A  总账户");
                t.inAccountText = QStringLiteral("ORG1401B  子账户一");
                t.currencyIndex = 2;
                t.referenceText = QStringLiteral("10,000.00");
                t.moneyController.setText(QStringLiteral("2,000"));
                transfer->logic()->update();
                ReqAccountTransfer request;
                request.money = 2000;
                request.currency = QStringLiteral("CNH");
                auto transferFx = std::make_unique<TransferFxPage>(
                    request, [] {}, fx);
                settle();
                drop->logic()->flushUpdates();
                transfer->logic()->flushUpdates();
                settle();
                // The casts give both list elements one type, which the braced list needs. Sizing
                // waits until after the flushes so that it takes the new texts into account.
                for (QWidget *w :
                     { static_cast<QWidget *>(drop.get()), static_cast<QWidget *>(transfer.get()) })
                    w->adjustSize();
                saveSheet({ drop.get(), cash.get(), transfer.get(), transferFx.get() },
                          QStringLiteral("%1/funds_cash_%2_%3.png").arg(folder, theme, locale));
            }
            kit::Registry::instance().clear();
            settle();
        }
    }
}
