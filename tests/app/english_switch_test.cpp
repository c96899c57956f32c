// The running terminal switched to English while it shows its screens, as the display settings
// switch it: the texts that the server words (a position's side, the capital-flow rows' types
// and states, the option contracts' states) are asked for again in the new language.
#include <QLabel>
#include <QRegularExpression>

#include "pages/mine/capital_flow/capital_flow_page.h"
#include "pages/mine/capital_flow/flow_list_page.h"
#include "pages/mine/mine_state.h"
#include "pages/trade/option/option_history_page.h"
#include "pages/trade/option/option_table.h"
#include "pages/trade/option/option_trade_page.h"
#include "pages/trade/trade_page.h"
#include "widgets/button_switch_page.h"
#include "pages/trade/position/trade_position_page.h"
#include "pages/trade/position/trade_position_table_model.h"
#include "terminal_session.h"

namespace {

using testsupport::waitUntil;

constexpr int kTradeIndex = 3;
constexpr int kSideColumn = 3;
// The state column of the current and of the ended option contracts.
constexpr int kOptionStateColumn = 14;

class EnglishSwitchTest : public TerminalSession
{
protected:
    void TearDown() override
    {
        Messages::instance()->switchLanguage(false);
        TerminalSession::TearDown();
    }

    static bool hasHan(const QString &text)
    {
        static const QRegularExpression han(QStringLiteral("\\p{Han}"));
        return text.contains(han);
    }

    // The cells of the capital-flow list of the mine tab, as shown.
    QStringList flowCells() const
    {
        QStringList out;
        auto *mine = mainPage()->findChild<MinePage *>();
        auto *flow = mine ? qobject_cast<CapitalFlowPage *>(mine->subPage(MineState::kCapitalFlow))
                          : nullptr;
        FlowListPage *list = flow ? flow->list() : nullptr;
        if (!list)
            return out;
        for (int r = 0; r < list->rowCount(); ++r)
            for (int c = 0; QLabel *cell = list->cell(r, c); ++c)
                out << cell->text();
        return out;
    }

    // Presses a segment of one of the trade page's switch bars.
    void tap(const char *bar, int index)
    {
        auto *trade = mainPage()->findChild<TradePage *>();
        auto *buttons
            = trade ? trade->findChild<ButtonSwitchPage *>(QString::fromLatin1(bar)) : nullptr;
        QWidget *segment = buttons ? buttons->segment(index) : nullptr;
        ASSERT_TRUE(segment) << bar;
        QTest::mouseClick(segment, Qt::LeftButton, {}, segment->rect().center());
    }

    // The state column of an option table, row by row.
    static QStringList optionStates(const OptionTable *table)
    {
        QStringList out;
        for (int r = 0; table && r < table->model()->rowCount(); ++r)
            out << table->cellText(r, kOptionStateColumn);
        return out;
    }

    // The side column of the positions tab, row by row, as the table shows it.
    QStringList sides() const
    {
        QStringList out;
        auto *page = mainPage()->findChild<TradePositionPage *>();
        if (!page || !page->model())
            return out;
        const TradePositionTableModel *model = page->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, kSideColumn).data().toString();
        return out;
    }
};

TEST_F(EnglishSwitchTest, ThePositionsSideColumnTurnsEnglishWithoutANewLogin)
{
    goToRail(kTradeIndex);
    ASSERT_TRUE(waitUntil([&] {
        const QStringList s = sides();
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), hasHan);
    })) << sides().join('|').toStdString();

    Messages::instance()->switchLanguage(true);
    EXPECT_TRUE(waitUntil([&] {
        const QStringList s = sides();
        return !s.isEmpty() && std::none_of(s.begin(), s.end(), hasHan)
            && !s.contains(QString());
    })) << sides().join('|').toStdString();

    // And back: the next switch asks again in Chinese.
    Messages::instance()->switchLanguage(false);
    EXPECT_TRUE(waitUntil([&] {
        const QStringList s = sides();
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), hasHan);
    })) << sides().join('|').toStdString();
}

TEST_F(EnglishSwitchTest, TheCapitalFlowRowsTurnEnglishWithoutANewQuery)
{
    goToRail(kMineIndex);
    ASSERT_TRUE(waitUntil([&] {
        const QStringList c = flowCells();
        return std::any_of(c.begin(), c.end(), hasHan);
    })) << flowCells().join('|').toStdString();

    Messages::instance()->switchLanguage(true);
    EXPECT_TRUE(waitUntil([&] {
        const QStringList c = flowCells();
        return !c.isEmpty() && std::none_of(c.begin(), c.end(), hasHan);
    })) << flowCells().join('|').toStdString();
}

TEST_F(EnglishSwitchTest, TheOptionContractsStatesTurnEnglishOnBothTabs)
{
    goToRail(kTradeIndex);
    tap("topSwitch", 1);
    const auto current = [&] {
        auto *page = mainPage()->findChild<OptionTradePage *>();
        return optionStates(page ? page->table() : nullptr);
    };
    const auto ended = [&] {
        auto *page = mainPage()->findChild<OptionHistoryPage *>();
        return optionStates(page ? page->table() : nullptr);
    };
    const auto allHan = [](const QStringList &s) {
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), hasHan);
    };
    const auto allEnglish = [](const QStringList &s) {
        return !s.isEmpty() && std::none_of(s.begin(), s.end(), hasHan)
            && !s.contains(QString());
    };
    ASSERT_TRUE(waitUntil([&] { return allHan(current()); })) << current().join('|').toStdString();
    tap("optionSwitch", 1);
    ASSERT_TRUE(waitUntil([&] { return allHan(ended()); })) << ended().join('|').toStdString();

    Messages::instance()->switchLanguage(true);
    EXPECT_TRUE(waitUntil([&] { return allEnglish(ended()); })) << ended().join('|').toStdString();
    EXPECT_TRUE(waitUntil([&] { return allEnglish(current()); }))
        << current().join('|').toStdString();
}

} // namespace
