/*
 * Checks the order dialogs that open on an overlay over a window: what they show, which clicks
 * close them, and when the confirm callback runs. The fixture owns the window and the overlay; a
 * test opens a dialog through its static show function, finds labels and buttons by object name,
 * and reads the overlay to see what is still open. Closing, theme and language changes may finish
 * through the event loop, so tests drain events or wait before reading the result.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/color/qx_color_config.h"
#include "common/tool/theme_utils.h"
#include "kit/overlay.h"
#include "pages/trade/algo/tool/algo_tool.h"
#include "pages/trade/algo/view/algo_order_dialog.h"
#include "pages/trade/algo/view/trade_num_warn.h"
#include "pages/trade/order_trade/trade_deal/trade_confirm.h"
#include "services/bean/algo_time_info.h"
#include "order_test_support.h"
#include "test_support.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/messages.h"
#include "widgets/line_limited_label.h"

namespace {

// Four repeats of the amount, too long for three lines, to force the cut with an ellipsis.
const QString kLongAmount = QStringLiteral(
    "1,234,567,890.00 USD ≈ 9,691,357,936.50 HKD 1,234,567,890.00 USD ≈ 9,691,357,936.50 HKD "
    "1,234,567,890.00 USD ≈ 9,691,357,936.50 HKD 1,234,567,890.00 USD ≈ 9,691,357,936.50 HKD");

class OrderDialogs : public testing::Test
{
protected:
    OrderDialogs()
    {
        ordertest::useChinese();
        window.resize(1000, 700);
        window.show();
    }
    ~OrderDialogs() override
    {
        // Closes what a test left open and runs the queued events while the window and overlay
        // still exist.
        overlay.closeAll();
        testsupport::drainEvents();
    }
    QString text(QWidget *dialog, const char *name) const
    {
        auto *label = dialog->findChild<QLabel *>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // ASSERT_NE returns from this helper only, so the test itself goes on after a missing button;
    // it also requires a void return type.
    void click(QWidget *dialog, const char *button)
    {
        auto *b = dialog->findChild<QPushButton *>(button);
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A press on the mask around the dialog.
    void tapOutside(QWidget *dialog)
    {
        // The mask is the dialog's parent. The point (3, 3) is in the mask's own coordinates,
        // close to its top left corner.
        QWidget *mask = dialog->parentWidget();
        ASSERT_NE(mask, nullptr);
        QTest::mouseClick(mask, Qt::LeftButton, {}, QPoint(3, 3));
        testsupport::drainEvents();
    }

    // Declared before the overlay, which takes its address, and therefore destroyed after it.
    QWidget window;
    kit::Overlay overlay { &window };
};

// Type 3 is a trigger order and the only one whose trigger condition and price are filled in.
AlgoDialogModel algoModel(int type)
{
    AlgoDialogModel m;
    m.algoType = type;
    m.typeName = type == 3 ? "Trigger" : "TWAP";
    m.stockName = "腾讯控股";
    m.stockCode = "00700";
    m.sideText = "（买）";
    m.priceText = "对手二档";
    m.numText = "12,000股";
    m.amountText = "3,856,800.00 HKD";
    if (type == 3) {
        m.triggerConditionText = "大于等于";
        m.triggerPriceText = "320.000";
    }
    return m;
}

TEST_F(OrderDialogs, TradeConfirmShowsTheOrderAndStaysOpenUntilTheCallerCloses)
{
    // The field names don't match their use here: id and bankUser form the instrument line,
    // bankAccount is the price, bankName the quantity and swiftCode the amount.
    TradeOrderModel model;
    model.id = "腾讯控股";
    model.bankUser = "00700";
    model.bankAccount = "321.400";
    model.bankName = "1,000股";
    model.swiftCode = kLongAmount;
    int confirmed = 0;
    TradeConfirm *dialog
        = TradeConfirm::show(model, "（买）", QColor(0xFFFB5B51), [&] { ++confirmed; });
    ASSERT_EQ(overlay.topDialog(), dialog);
    EXPECT_EQ(text(dialog, "instrument"), "腾讯控股 00700");
    EXPECT_EQ(text(dialog, "direction"), "（买）");
    EXPECT_EQ(dialog->findChild<QLabel *>("direction")->palette().color(QPalette::WindowText),
              QColor(0xFFFB5B51));
    EXPECT_EQ(text(dialog, "price"), "321.400");
    EXPECT_EQ(text(dialog, "quantity"), "1,000股");
    auto *amount = dialog->findChild<LineLimitedLabel *>("amount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->lines().size(), 3) << amount->lines().join("|").toStdString();
    // U+2026 is the ellipsis character, which shows that the text was cut at the third line rather
    // than ending there.
    EXPECT_TRUE(amount->lines().last().endsWith(QChar(0x2026)));

    // A press outside must not dismiss an order waiting for an answer.
    tapOutside(dialog);
    EXPECT_EQ(overlay.topDialog(), dialog);
    click(dialog, "okButton");
    testsupport::drainEvents();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(overlay.topDialog(), dialog) << "确定 leaves closing to the caller";
    click(dialog, "cancelButton");
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 0);
    // Still 1 from the earlier okButton click: cancelling closes the dialog without confirming.
    EXPECT_EQ(confirmed, 1);
}

TEST_F(OrderDialogs, AlgoOrderDialogClosesBeforeItReports)
{
    int confirmed = 0;
    // Starts at -1, a count the overlay can't give, so the 0 expected below must come from inside
    // the callback.
    int openWhenConfirmed = -1;
    AlgoOrderDialog *dialog = AlgoOrderDialog::show(algoModel(1), QColor(0xFF00BD9A), [&] {
        ++confirmed;
        // Read during the callback, because a count taken after the click couldn't show which came
        // first, closing or reporting.
        openWhenConfirmed = overlay.dialogCount();
    });
    EXPECT_EQ(text(dialog, "algoType"), "TWAP");
    EXPECT_EQ(text(dialog, "price"), "对手二档");
    EXPECT_EQ(text(dialog, "quantity"), "12,000股");
    EXPECT_EQ(dialog->findChild<QLabel *>("triggerPrice"), nullptr) << "no trigger row for TWAP";
    tapOutside(dialog);
    EXPECT_EQ(overlay.topDialog(), dialog);
    click(dialog, "okButton");
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(openWhenConfirmed, 0);
}

TEST_F(OrderDialogs, AlgoOrderDialogShowsTheTriggerRowOnlyForTriggerOrders)
{
    // A temporary that is never put on the overlay; only its height is kept for comparison.
    const int twapHeight = AlgoOrderDialog(algoModel(1), QColor(0xFFFB5B51), {}).height();
    AlgoDialogModel model = algoModel(3);
    model.amountText = kLongAmount;
    AlgoOrderDialog *dialog = AlgoOrderDialog::show(model, QColor(0xFFFB5B51), {});
    EXPECT_EQ(text(dialog, "triggerCondition"), "大于等于");
    EXPECT_EQ(text(dialog, "triggerPrice"), "320.000");
    EXPECT_EQ(dialog->findChild<LineLimitedLabel *>("amount")->lines().size(), 3);
    EXPECT_GT(dialog->height(), twapHeight);
    int closedBy = 0;
    // Counts the signal, so one cancel click has to close the dialog exactly once.
    QObject::connect(&overlay, &kit::Overlay::dialogClosed, [&] { ++closedBy; });
    click(dialog, "cancelButton");
    testsupport::drainEvents();
    EXPECT_EQ(closedBy, 1);
    EXPECT_EQ(overlay.dialogCount(), 0);
}

TEST_F(OrderDialogs, TradeNumWarnShowsTheLimitOfTheTypeAndCloses)
{
    // Without time info the trigger limit falls back to 300000, and the message must contain that
    // number.
    TradeNumWarn *warn = TradeNumWarn::show(std::nullopt, AlgoTool::kTrigger);
    EXPECT_EQ(warn->limitNum(), 300000);
    auto *message = warn->findChild<LineLimitedLabel *>("message");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().contains("300000")) << message->text().toStdString();
    tapOutside(warn);
    EXPECT_EQ(overlay.topDialog(), warn);
    click(warn, "okButton");
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 0);

    AlgoTimeInfo info;
    // The limit arrives as text and replaces the fallback for this type. This second dialog is
    // left open for the fixture to close.
    info.twapNumLimit = "5000";
    TradeNumWarn *twap = TradeNumWarn::show(info, AlgoTool::kTwap);
    EXPECT_TRUE(twap->findChild<LineLimitedLabel *>("message")->text().contains("5000"));
}

TEST_F(OrderDialogs, AnOpenConfirmationFollowsThemeAndLanguage)
{
    // The settings' road: store the choice, then change the theme (redrawn after its delay).
    const auto useTheme = [](bool dark) {
        SPUtil::instance().setInt(dark ? 2 : 1);
        ThemeUtils::changeTheme();
        // The theme changes after a delay, so this polls for up to 2000 ms until the text colour
        // is the new one: white for dark, 0xFF222222 for light.
        testsupport::waitUntil(
            [dark] { return QxColorConfig().color02 == QColor(dark ? 0xFFFFFFFF : 0xFF222222); },
            2000);
    };
    useTheme(true);
    TradeOrderModel model;
    model.id = "腾讯控股";
    model.bankUser = "00700";
    TradeConfirm *dialog = TradeConfirm::show(model, "（买）", QColor(0xFFFB5B51), {});
    // The same pointer is read after the switch, so the open dialog must recolour its existing
    // label, not build a new one.
    auto *price = dialog->findChild<QLabel *>("price");
    EXPECT_EQ(price->palette().color(QPalette::WindowText), QColor(0xFFFFFFFF));
    useTheme(false);
    // The helper waited for the colour configuration only; the label may be redrawn later and gets
    // its own wait.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return price->palette().color(QPalette::WindowText) == QColor(0xFF222222); }, 2000));
    EXPECT_EQ(dialog->findChild<QLabel *>("direction")->palette().color(QPalette::WindowText),
              QColor(0xFFFB5B51))
        << "the side keeps its own colour";
    Messages::instance()->setLocale("en_US");
    testsupport::drainEvents();
    QStringList labels;
    // Gathers the text of every label, so a failure prints all that the dialog shows.
    for (auto *label : dialog->findChildren<QLabel *>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Instrument: ")) << labels.join("|").toStdString();
    // Puts language and theme back, since both singletons outlive this test.
    Messages::instance()->setLocale("zh_CN");
    useTheme(true);
}

} // namespace
