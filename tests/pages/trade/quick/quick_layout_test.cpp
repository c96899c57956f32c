// The quick-order dialog's layout as the main window's bottom bar opens it, in both languages:
// one caption column (every field box starts at the same x, no caption cut), a suggestion card
// wide enough for the names it lists, and a margin line that stays one line for a large
// quantity.
#include "quick_fixture.h"

#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>

#include "pages/main/main_page.h"
#include "pages/main/stock_search.h"
#include "pages/stock/stock_page.h"
#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "pages/trade/trade_new/view/search_code_pop_view.h"
#include "pages/trade/trade_new/view/trade_quick_num_page.h"
#include "services/bean/stock_info.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/qx_click_image_and_title_btn.h"
#include "widgets/radio_list_tile_super.h"

namespace {

class QuickLayout : public QuickFixture
{
protected:
    void SetUp() override
    {
        QuickFixture::SetUp();
        if (HasFatalFailure())
            return;
        AppTool::setAccountStateSource(
            [](std::function<void(std::optional<qint64>)> answer) { answer(1); });
        m_main = new MainPage(&m_window);
        m_main->resize(m_window.size());
        m_main->show();
        testsupport::drainEvents();
    }
    void TearDown() override
    {
        AppTool::setAccountStateSource({});
        m_overlay->closeAll();
        testsupport::drainEvents();
        delete m_main;
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        QuickFixture::TearDown();
    }

    // Opens the dialog with the bottom bar's 下单, as the user does.
    QuickNewTradePage *openFromBottomBar()
    {
        QWidget *button = nullptr;
        for (auto *b :
             m_main->findChildren<QxClickImageAndTitleBtn *>(QStringLiteral("orderButton")))
            if (!m_main->findChild<StockPage *>()
                || !m_main->findChild<StockPage *>()->isAncestorOf(b))
                button = b;
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        testsupport::waitUntil([&] { return m_overlay->dialogCount() == 1; });
        m_page = qobject_cast<QuickNewTradePage *>(m_overlay->topDialog());
        testsupport::drainEvents();
        return m_page;
    }

    void useLanguage(const char *locale)
    {
        Messages::instance()->setLocale(QString::fromLatin1(locale));
        testsupport::drainEvents(); // the language change reaches the widgets posted
    }

    // x of each field box in the form's coordinates.
    static QList<QPair<QString, int>> fieldLefts(QuickNewFormPage *form)
    {
        const QList<QPair<QString, QWidget *>> boxes {
            { "account", form->accountField()->valueBox() },
            { "code", form->codeField()->field() },
            { "price type", form->priceTypeField()->locationKey() },
            { "price", form->priceField()->field() },
            { "quantity", form->numField()->field() },
        };
        QList<QPair<QString, int>> out;
        for (const auto &[name, box] : boxes)
            out.append({ name, box->mapTo(form, QPoint(0, 0)).x() });
        return out;
    }

    MainPage *m_main = nullptr;
};

TEST_F(QuickLayout, FieldBoxesShareOneLeftEdgeAndNoCaptionIsCutInEitherLanguage)
{
    ASSERT_TRUE(openFromBottomBar());
    sell(); // both sides built
    for (const char *locale : { "zh_CN", "en_US", "zh_CN" }) {
        SCOPED_TRACE(locale);
        useLanguage(locale);
        for (int side : { 0, 1 }) {
            SCOPED_TRACE(side);
            m_page->logic()->switchSeg(side);
            m_page->logic()->flushUpdates();
            testsupport::drainEvents();
            auto *form = qobject_cast<QuickNewFormPage *>(m_page->currentForm());
            ASSERT_TRUE(form);
            const auto lefts = fieldLefts(form);
            for (const auto &[name, x] : lefts)
                EXPECT_EQ(x, lefts.first().second) << name.toStdString();
            for (QWidget *row : { static_cast<QWidget *>(form->accountField()),
                                  static_cast<QWidget *>(form->codeField()),
                                  static_cast<QWidget *>(form->priceTypeField()),
                                  static_cast<QWidget *>(form->priceField()),
                                  static_cast<QWidget *>(form->numField()) }) {
                auto *caption = row->findChild<QLabel *>(QStringLiteral("label"));
                ASSERT_TRUE(caption);
                ASSERT_FALSE(caption->text().isEmpty());
                // Each caption ends before its box begins.
                ordertest::expectCaptionBeforeBox(caption, form, lefts.first().second);
                // and is drawn in the size of the others ("价格类型" was smaller).
                EXPECT_EQ(caption->font().pixelSize(), 14) << caption->text().toStdString();
            }
            // The boxes stay inside the form column.
            for (QWidget *box : { static_cast<QWidget *>(form->codeField()->field()),
                                  static_cast<QWidget *>(form->numField()->field()) })
                EXPECT_LE(box->mapTo(form, QPoint(box->width(), 0)).x(),
                          form->findChild<QWidget *>(QStringLiteral("separator"))->x());
        }
    }
}

TEST_F(QuickLayout, SuggestionCardIsWideEnoughForTheNamesItLists)
{
    // An instrument with a long name in the reference store the search reads.
    auto stock = std::make_shared<StockInfo>(*entry(kTencent));
    stock->innerCode = QStringLiteral("88888_XHKG");
    stock->code = QStringLiteral("88888");
    stock->name = QStringLiteral("Pacific Basin Shipping Holdings Limited");
    kit::Registry::instance().find<SplashLogic>()->state().stockListMaps.insert(stock->innerCode,
                                                                                stock);
    ASSERT_TRUE(openFromBottomBar());
    for (const char *locale : { "zh_CN", "en_US" }) {
        SCOPED_TRACE(locale);
        useLanguage(locale);
        for (const char *typed : { "8888", "0" }) { // one row; enough rows to scroll
            SCOPED_TRACE(typed);
            QLineEdit *field = m_page->buyPage()->codeField()->field();
            field->clear();
            QTest::keyClicks(field, QString::fromLatin1(typed));
            testsupport::drainEvents();
            QWidget *card = m_page->buyPage()->codeField()->suggestionPanel();
            ASSERT_TRUE(card);
            auto *list = card->findChild<QListView *>(QStringLiteral("searchList"));
            ASSERT_TRUE(list);
            const auto rows = m_page->buyPage()->codeField()->rows();
            ASSERT_FALSE(rows.isEmpty());
            QFont font = list->font();
            font.setPixelSize(14);
            const QFontMetrics fm(font);
            for (const auto &row : rows) {
                // A row: the 70-px code column, the name, 5 px, the market, 16 px at the right.
                const int needed = 70 + fm.horizontalAdvance(row->name) + 5
                    + fm.horizontalAdvance(StockSearch::getMarketName(row->marketNo)) + 16;
                EXPECT_GE(list->viewport()->width(), needed) << row->name.toStdString();
            }
            EXPECT_LE(card->mapTo(&m_window, QPoint(card->width(), 0)).x(), m_window.width());
            m_overlay->closePopup();
            testsupport::drainEvents();
        }
    }
}

// With the QFII banner shown the rows may scroll; the bar then keeps a gap to the rows, so the
// last part choice ("1/4") never touches it.
TEST_F(QuickLayout, TheRowsKeepAGapToTheScrollBarWithTheQfiiBanner)
{
    ASSERT_TRUE(openFromBottomBar());
    load(buy(), QStringLiteral("600000_XSHG"));
    buy()->flushUpdates();
    testsupport::drainEvents();
    auto *form = m_page->buyPage();
    ASSERT_TRUE(buy()->form().isWarn) << "the peer names 600000 a QFII instrument";
    auto *scroll = form->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    QScrollBar *bar = scroll->verticalScrollBar();
    // The bar shows where the dialog is too low for the rows; make sure it does here.
    for (int h = scroll->height(); !bar->isVisible() && h > 120; h -= 20) {
        scroll->setFixedHeight(h);
        testsupport::drainEvents();
    }
    ASSERT_TRUE(bar->isVisible());
    const auto choices = form->partRow()->choices();
    ASSERT_FALSE(choices.isEmpty());
    QWidget *last = choices.last();
    const int right = last->mapTo(scroll, QPoint(last->width(), 0)).x();
    EXPECT_LE(right + 6, bar->mapTo(scroll, QPoint()).x()) << "a gap before the scroll bar";
}

TEST_F(QuickLayout, MarginLineStaysOneLineForALargeQuantity)
{
    ASSERT_TRUE(openFromBottomBar());
    load(buy(), kTencent);
    for (const char *locale : { "zh_CN", "en_US" }) {
        SCOPED_TRACE(locale);
        useLanguage(locale);
        QuickNewFormPage *form = m_page->buyPage();
        buyState().tradePriceVC.setText(QStringLiteral("368.4"));
        QLineEdit *quantity = form->numField()->field();
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("10000000"));
        buy()->flushUpdates();
        testsupport::drainEvents();
        ASSERT_GE(buyState().marginAmount, 1e9) << "a ten-figure margin";
        QLabel *line = form->amountLine();
        const QString whole = tr_("保证金占用") + AppTool::formatMoney(buyState().marginAmount, 2)
            + QStringLiteral(" HKD    ") + tr_("保证金比例");
        EXPECT_TRUE(line->text().startsWith(whole)) << line->text().toStdString();
        EXPECT_FALSE(line->wordWrap());
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()),
                  line->contentsRect().width());
        EXPECT_LT(line->height(), 2 * line->fontMetrics().lineSpacing());
        EXPECT_LE(line->mapTo(form, QPoint(line->width(), 0)).x(),
                  form->findChild<QWidget *>(QStringLiteral("separator"))->x());
    }
}

} // namespace
