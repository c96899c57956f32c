/*
 * Checks the small widgets of the order form one at a time: the number field with its minus and
 * plus buttons, the order type list, the warning strip, the login panel and the theme colour
 * getters. A helper struct wires the number field to a controller and records its callbacks, so
 * tests compare whole sequences of events. Language and theme live in process-wide singletons, so
 * a test that switches them sets Chinese or the dark theme again as its last step.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "common/tool/theme_utils.h"
#include "kit/text_controller.h"
#include "pages/trade/algo/view/algo_select_pop.h"
#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "pages/trade/order_trade/common/trade_login_page.h"
#include "pages/trade/order_trade/common/trade_warn_page.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "test_support.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/messages.h"

namespace {

// Stores the choice (2 dark, 1 light) and applies the matching data directly, so colours can be
// read on the next line without waiting.
void useTheme(bool dark)
{
    SPUtil::instance().setInt(dark ? 2 : 1);
    ThemeUtils::apply(dark ? ThemeUtils::Mode::Dark : ThemeUtils::Mode::Light,
                      dark ? ThemeUtils::darkData() : ThemeUtils::lightData());
}

// The callbacks capture this and the page gets the address of controller, so a Field has to stay
// where it was built.
struct Field
{
    explicit Field(int digitInt)
    {
        AddSubButtonPage::Args args;
        args.labelText = "交易价格";
        args.controller = &controller;
        args.digitInt = digitInt;
        args.onValueChanged = [this](const QString &t) { changes << t; };
        args.onAddSub = [this](bool up) { steps << up; };
        // The outline colour without focus; SignButtonsOnlyReport expects it back once focus is
        // cleared.
        args.borderColor = QColor(0xFF4F535A);
        page = std::make_unique<AddSubButtonPage>(args);
        page->show();
        // Qt gives keyboard focus only inside the active window, and the outline test starts from
        // a focused field.
        QApplication::setActiveWindow(page.get());
        page->field()->setFocus();
    }
    QLineEdit *edit() const { return page->field(); }
    void type(const QString &keys) { QTest::keyClicks(edit(), keys); }

    kit::TextController controller;
    QStringList changes;
    QList<bool> steps;
    // Declared last, so it is destroyed first, while the controller and the lists its callbacks
    // write to still exist.
    std::unique_ptr<AddSubButtonPage> page;
};

} // namespace

TEST(AddSubButtonPage, EditFilterRunsLengthCharactersThenDecimals)
{
    // Here before is the accepted text, proposed the text after an edit, and after what the filter
    // must return. A refused edit usually falls back to before, as "1.2345" does to "1.234", but
    // "05" on an empty field keeps its "0".
    struct Case
    {
        // Decimals allowed after the point; 0 means a whole quantity, where a point is refused.
        int digits;
        QString before;
        QString proposed;
        QString after;
    } cases[] = {
        { 3, "", ".", "0." },
        { 3, "", "05", "0" },
        { 0, "", "05", "0" },
        { 0, "", "00", "0" },
        { 3, "1.234", "1.2345", "1.234" }, // fourth decimal
        { 3, "1.2", "1.2.", "1.2" }, // second point
        { 0, "", "1,200", "1200" }, // separators go
        { 0, "12", "12.", "12" }, // no point in a quantity
        { 0, "", "abc", "" }, // letters alone leave it empty
        { 3, "7", "7x", "7" },
        { 0, "", "123456789012345678901", "12345678901234567890" }, // 21st character cut
    };
    for (const auto &c : cases)
        EXPECT_EQ(AddSubButtonPage::filterEdit({ c.before, int(c.before.size()) },
                                               { c.proposed, int(c.proposed.size()) }, c.digits)
                      .text,
                  c.after)
            << c.proposed.toStdString() << " with " << c.digits << " decimals";
}

TEST(AddSubButtonPage, TypingIsFilteredAndProgramTextIsNot)
{
    Field price(3);
    price.type(".");
    EXPECT_EQ(price.edit()->text(), "0.");
    // The filter added a zero in front, so the caret must move to 2, behind the point, or the next
    // digit would land in the wrong place.
    EXPECT_EQ(price.edit()->cursorPosition(), 2);
    EXPECT_EQ(price.controller.text(), "0.");
    price.type("1234");
    EXPECT_EQ(price.edit()->text(), "0.123") << "the fourth decimal is refused";
    price.type(".");
    EXPECT_EQ(price.edit()->text(), "0.123");
    // Six keys were typed but only four changes are reported: the refused "4" and the second point
    // must not call onValueChanged.
    EXPECT_EQ(price.changes, (QStringList { "0.", "0.1", "0.12", "0.123" }));

    Field quantity(0);
    quantity.type("05");
    EXPECT_EQ(quantity.edit()->text(), "0");
    quantity.edit()->clear();
    // Both the edit and the controller are emptied, so the paste below starts from nothing.
    quantity.controller.setText("");
    QApplication::clipboard()->setText("1,200");
    // A paste reaches the filter as one edit, unlike typed keys, so the separator is dropped from
    // the middle of the text.
    quantity.edit()->paste();
    EXPECT_EQ(quantity.edit()->text(), "1200");
    EXPECT_EQ(quantity.controller.text(), "1200");
    // The field already holds "1200", so 16 of the 30 nines fit before the limit of 20 characters.
    quantity.type(QString(30, '9'));
    EXPECT_EQ(quantity.edit()->text().size(), 20);

    // Text written by the program (a stepper, a counter-party price) is shown as it is.
    quantity.controller.setText("1,500", 0);
    EXPECT_EQ(quantity.edit()->text(), "1,500");
    // The second argument of setText placed the caret at the start.
    EXPECT_EQ(quantity.edit()->cursorPosition(), 0);
    quantity.controller.setText("abc");
    EXPECT_EQ(quantity.edit()->text(), "abc");
}

TEST(AddSubButtonPage, SignButtonsOnlyReport)
{
    Field price(2);
    price.controller.setText("10.00");
    QTest::mouseClick(price.page->minusButton(), Qt::LeftButton);
    QTest::mouseClick(price.page->plusButton(), Qt::LeftButton);
    EXPECT_EQ(price.steps, (QList<bool> { false, true }));
    // The buttons report a direction, false for minus and true for plus; computing and writing the
    // new price is left to the owner of the callback.
    EXPECT_EQ(price.edit()->text(), "10.00");
    // Still the focused colour after two clicks, so the buttons must not take focus from the
    // field.
    EXPECT_EQ(price.page->outlineColor(), QColor(0xFFC29B46)) << "focused outline";
    price.page->field()->clearFocus();
    EXPECT_EQ(price.page->outlineColor(), QColor(0xFF4F535A));
}

TEST(AlgoSelectPop, RowsAreTranslatedAndReportTheirIndex)
{
    Messages::instance()->setLocale("en_US");
    QList<int> chosen;
    // The rows are passed as Chinese source texts and translated for display, so "限价单" reads
    // "Limit Order" here.
    AlgoSelectPop pop({ "限价单", "TWAP", "VWAP", "Trigger" }, [&](int i) { chosen << i; });
    pop.resize(160, 130);
    pop.show();
    EXPECT_EQ(pop.shownTexts(), (QStringList { "Limit Order", "TWAP", "VWAP", "Trigger" }));
    EXPECT_EQ(pop.rowRect(1).height(), AlgoSelectPop::kRowHeight);
    // A list widget takes mouse events on its viewport, so the click goes there. Rows count from
    // zero: rowRect(2) is "VWAP".
    QTest::mouseClick(pop.list()->viewport(), Qt::LeftButton, {}, pop.rowRect(2).center());
    EXPECT_EQ(chosen, QList<int> { 2 });
    EXPECT_TRUE(pop.isVisible()) << "the list does not close itself";
    Messages::instance()->setLocale("zh_CN");
    // Lets queued work from the language change run before the open list is read again.
    testsupport::drainEvents();
    EXPECT_EQ(pop.shownTexts().first(), "限价单");
}

TEST(TradeWarnPage, TakesNoSpaceWithoutWarning)
{
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    // Both strips sit in the same layout, which gives no room to a hidden widget; host owns them.
    auto *off = new TradeWarnPage(false, &host);
    auto *on = new TradeWarnPage(true, &host);
    column->addWidget(off);
    column->addWidget(on);
    host.resize(300, 200);
    host.show();
    testsupport::drainEvents();
    EXPECT_FALSE(off->isVisible());
    EXPECT_TRUE(on->isVisible());
    EXPECT_GT(on->height(), 20);
    Messages::instance()->setLocale("en_US");
    EXPECT_EQ(on->notice(), TradeWarnPage::kNotice) << "the notice is never translated";
    Messages::instance()->setLocale("zh_CN");
}

TEST(TradeLoginPage, ButtonFollowsTheAccountState)
{
    // Only loginType 1 leads to login; 0 and -1 both lead to opening an account.
    struct Case
    {
        int loginType;
        QString text;
        QString button;
        QString picture;
        QString called;
    } cases[] = {
        { 0, "你当前未开通交易账户", "前往开户", "defaultpage_land@2x.png", "open" },
        { 1, "登录交易账户后查看详情", "登录交易账户", "defaultpage_signin@2x.png", "login" },
        { -1, "你当前未开通交易账户", "前往开户", "defaultpage_land@2x.png", "open" },
    };
    Messages::instance()->setLocale("en_US"); // the panel reads the same in both languages
    for (const auto &c : cases) {
        // Fresh for each case and declared before the page, so the callbacks' reference stays
        // valid as long as the page.
        QString called;
        TradeLoginPage page(
            c.loginType, [&] { called = "open"; }, [&] { called = "login"; });
        page.show();
        EXPECT_EQ(page.text(), c.text);
        EXPECT_EQ(page.button()->text(), c.button);
        EXPECT_TRUE(page.picture().endsWith(c.picture));
        // The name check above passes even if the image can't be loaded; this one needs real
        // pixels.
        EXPECT_FALSE(page.findChild<QLabel *>("picture")->pixmap().isNull()) << "picture found";
        QTest::mouseClick(page.button(), Qt::LeftButton);
        EXPECT_EQ(called, c.called);
    }
    Messages::instance()->setLocale("zh_CN");
}

TEST(TradeColorTool, GettersFollowTheTheme)
{
    // Built once, before either theme is set, so a colour cached in the constructor would fail
    // after a switch.
    const TradeColorTool tool;
    useTheme(true);
    EXPECT_EQ(tool.leftTextColor(), QColor(0xFFC5CDD8));
    EXPECT_EQ(tool.fieldColor(), QColor(0xFFEEEEEE));
    EXPECT_EQ(tool.borderColor(), QColor(0xFF4F535A));
    EXPECT_EQ(tool.popBgColor(), QColor(0xFF2A2E34));
    EXPECT_EQ(tool.bgLineColor(), QColor(0xFF111111));
    useTheme(false);
    EXPECT_EQ(tool.leftTextColor(), QColor(0xFF555555));
    EXPECT_EQ(tool.fieldColor(), QColor(0xFF222222));
    EXPECT_EQ(tool.hitStringColor(), QColor(0xFFA5ADB5));
    EXPECT_EQ(tool.titleColor(), QColor(0xFF222222));
    EXPECT_EQ(tool.disableBorderColor(), QColor(0xFFDCDCDC));
    useTheme(true);
}
