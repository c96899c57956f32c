/*
 * Tests the rows of a form: the text and amount field, the selection button, the read-only row and
 * the multi-line box. Text goes in key by key, as one insertion or through the editor's own
 * setter, because the input rules act on each change as it arrives. The outcome is read from the
 * row's text, its geometry, its outline colour and the callbacks. The rows get fixed sizes first,
 * since several checks compare exact rectangles.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "common/color/qx_color_config.h"
#include "test_support.h"
#include "utils/translation/translate.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_bank_other_page.h"
#include "widgets_test_support.h"

namespace {

// Builds a shown, focused field of 400 by 28 and passes its ownership to the caller. Every call
// gives a fresh, empty field, so no text carries over between cases.
std::unique_ptr<MyAlertFieldPage> field(MyAlertFieldPage::Options options = {})
{
    auto page = std::make_unique<MyAlertFieldPage>("金额", "请输入金额", QColor(0xFF4F535A),
                                                   QColor(0xFFFFFFFF), QColor(0xFF67737D),
                                                   std::move(options));
    page->resize(400, 28);
    page->show();
    page->controller()->setFocus();
    return page;
}

// Types `keys` one at a time, as a user would.
void type(QLineEdit *edit, const QString &keys)
{
    for (QChar c : keys)
        QTest::keyClicks(edit, QString(c));
}

} // namespace

TEST(MyAlertFieldPageTest, PlainTextStopsAtTheLengthLimit)
{
    QStringList changes;
    MyAlertFieldPage::Options options;
    options.onValueChanged = [&](const QString &text) { changes << text; };
    auto page = field(options);
    // 21 letters against a limit of 20: the final "u" is refused.
    type(page->controller(), "abcdefghijklmnopqrstu");
    EXPECT_EQ(page->text(), "abcdefghijklmnopqrst");
    // One report for each accepted letter; the refused one causes none.
    EXPECT_EQ(changes.size(), 20);
    EXPECT_EQ(changes.last(), "abcdefghijklmnopqrst");
}

TEST(MyAlertFieldPageTest, AmountInputRules)
{
    MyAlertFieldPage::Options amount;
    amount.isNumber = true;
    struct Case
    {
        QString keys;
        QString text;
    };
    // Each key is judged against the text so far. "1.2.3" goes 1, 1., 1.2, then the second point
    // is refused and the 3 still fits, giving 1.23. In "05" the 5 is refused after a leading zero,
    // while a lone point gets a zero put in front of it.
    const QList<Case> cases {
        { "12.345", "12.34" }, // the third decimal is refused
        { ".", "0." },         { "1a2", "12" }, // letters change nothing
        { "1.2.3", "1.23" }, // a second point is refused
        { "05", "0" },         { "x", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        auto page = field(amount);
        type(page->controller(), c.keys);
        EXPECT_EQ(page->text(), c.text);
    }
    auto page = field(amount);
    type(page->controller(), ".");
    // The cursor has to end up behind the added zero and the point. One place further left, the
    // next digit would give "05." where "0.5" is meant.
    EXPECT_EQ(page->controller()->cursorPosition(), 2);
    type(page->controller(), "5");
    EXPECT_EQ(page->text(), "0.5");

    MyAlertFieldPage::Options whole = amount;
    whole.isDecimal = false;
    auto integer = field(whole);
    type(integer->controller(), "12.5");
    // Only the point is refused and typing goes on after it, so "12.5" becomes 125 and not 12.
    EXPECT_EQ(integer->text(), "125");

    // A paste is filtered as a whole.
    auto pasted = field(amount);
    // insert() changes the text in one step, as a paste does. The comma is removed and the rest
    // kept, so the text is not rejected because of one bad character.
    pasted->controller()->insert("1,234.5");
    EXPECT_EQ(pasted->text(), "1234.5");
}

TEST(MyAlertFieldPageTest, OutlineFollowsFocusAndDisabledTakesNoTyping)
{
    auto page = field();
    QWidget other;
    other.show();
    page->activateWindow();
    page->controller()->setFocus();
    // Whether a window becomes active is up to the platform, and without that the field has no
    // focus. The gold outline is therefore checked only when focus was really gained, the normal
    // outline in every case.
    if (page->controller()->hasFocus()) {
        EXPECT_EQ(page->outlineColor(), QColor(0xFFC29B46));
    }
    page->controller()->clearFocus();
    EXPECT_EQ(page->outlineColor(), QColor(0xFF4F535A));

    MyAlertFieldPage::Options readOnly;
    readOnly.isCanEdit = false;
    auto disabled = field(readOnly);
    EXPECT_EQ(disabled->outlineColor(), QxColorConfig().color46);
    // The keys are sent straight to the editor, past the focus rules, and still must not change
    // the text.
    QTest::keyClicks(disabled->controller(), "12");
    EXPECT_EQ(disabled->text(), "");
    EXPECT_EQ(disabled->controller()->focusPolicy(), Qt::NoFocus);
}

TEST(MyAlertFieldPageTest, UnitTextAndTapCallback)
{
    int taps = 0;
    MyAlertFieldPage::Options options;
    options.isSuffer = true;
    options.sufferName = "USD";
    options.onTapBlock = [&] { ++taps; };
    auto page = field(options);
    ASSERT_NE(page->unitLabel(), nullptr);
    EXPECT_EQ(page->unitLabel()->text(), "USD");
    // The unit takes the last 40 pixels of the box: 180 + 40 = 220, the same box width as in the
    // other rows.
    EXPECT_EQ(page->unitLabel()->geometry(), QRect(180, 0, 40, 28));
    // The click lands on the editor itself, which must pass it on to the row's callback.
    QTest::mouseClick(page->controller(), Qt::LeftButton, {}, QPoint(20, 14));
    EXPECT_EQ(taps, 1);
}

TEST(MyAlertButtonPageTest, HintArrowAndTaps)
{
    // The hint is a translated text, so the language is fixed before the row is built.
    widgetstest::useLanguage(false);
    int taps = 0;
    MyAlertButtonPage row(
        "币种", "", [&] { ++taps; }, Qt::white, Qt::white, Qt::gray, Qt::gray);
    row.resize(400, 26);
    row.show();
    EXPECT_EQ(row.shownText(), tr_("请选择"));
    EXPECT_TRUE(row.showsArrow());
    QTest::mouseClick(row.locationKey(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    row.setValue("HKD");
    EXPECT_EQ(row.shownText(), "HKD");

    MyAlertButtonPage::Options fixed;
    fixed.canClick = false;
    MyAlertButtonPage locked(
        "", "HKD", [&] { ++taps; }, Qt::white, Qt::white, Qt::gray, Qt::gray, fixed);
    locked.resize(400, 26);
    locked.show();
    EXPECT_FALSE(locked.showsArrow());
    QTest::mouseClick(locked.locationKey(), Qt::LeftButton);
    // The count is still 1 from the first row: the locked row ignored its click.
    EXPECT_EQ(taps, 1);
    // No label: the button starts right after the left margin.
    EXPECT_EQ(locked.locationKey()->geometry(), QRect(20, 0, 220, 26));
    // The margin of 20 is followed by 76 pixels for the label, so the button starts at 96. Without
    // a label that space is given up.
    EXPECT_EQ(row.locationKey()->geometry().left(), 20 + 76);
}

TEST(FieldDisablePageTest, BorderlessKeepsTheBoxSize)
{
    FieldDisablePage bordered("账户", Qt::white, "123", Qt::white);
    FieldDisablePage::Options options;
    options.isBorder = false;
    FieldDisablePage plain("账户", Qt::white, "123", Qt::white, options);
    for (FieldDisablePage *row : { &bordered, &plain }) {
        row->resize(400, 28);
        row->show();
    }
    EXPECT_EQ(plain.valueBox()->geometry(), bordered.valueBox()->geometry());
    EXPECT_EQ(plain.valueBox()->size(), QSize(220, 28));
    // A point on the top row of the box, 100 pixels from its left corner, where the border runs if
    // there is one. The one-pixel rectangle below makes the count 1 with a border and 0 without.
    const QPoint edge = plain.valueBox()->geometry().topLeft() + QPoint(100, 0);
    EXPECT_EQ(widgetstest::countColor(widgetstest::render(&bordered), QColor(0xFF292D32),
                                      QRect(edge, QSize(1, 1)), 4),
              1);
    EXPECT_EQ(widgetstest::countColor(widgetstest::render(&plain), QColor(0xFF292D32),
                                      QRect(edge, QSize(1, 1)), 4),
              0);
}

TEST(MyBankOtherPageTest, LimitScrollHighlightAndTaps)
{
    QStringList changes;
    int labelTaps = 0, boxTaps = 0;
    MyBankOtherPage page(
        false, [&] { ++labelTaps; }, [&] { ++boxTaps; },
        [&](const QString &text) { changes << text; });
    page.resize(400, 150);
    page.show();
    QPlainTextEdit *edit = page.controller();

    // Exactly the limit of 300 characters, so the text is accepted whole. The letter typed after
    // it would be number 301.
    edit->setPlainText(QString(300, u'a'));
    EXPECT_EQ(page.text().size(), 300);
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, "b");
    EXPECT_EQ(page.text(), QString(300, u'a'));
    // The last text reported is the limited one, so a listener does not end up with a longer text
    // than the row shows.
    EXPECT_EQ(changes.last(), QString(300, u'a'));

    // More than eight lines scroll inside the 150-high box.
    edit->setPlainText(QStringLiteral("line\n").repeated(20));
    // The scroll range is read only after pending layout work has been handled.
    testsupport::drainEvents();
    EXPECT_GT(edit->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(page.height(), 150);

    EXPECT_EQ(page.outlineColor(), QxColorConfig().color45);
    page.setHighlighted(true);
    EXPECT_EQ(page.outlineColor(), QColor(0xFFC29B46));

    QTest::mouseClick(page.labelBox(), Qt::LeftButton);
    // A text edit receives its mouse events in the viewport, so the click goes there. Label and
    // box have separate callbacks, and one tap on each must not count for the other.
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(labelTaps, 1);
    EXPECT_EQ(boxTaps, 1);
}
