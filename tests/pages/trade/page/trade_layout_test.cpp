// The trade page's layout in the main window of a logged-in session: the docked order form's
// caption column in both languages, and the K-line chart's volume scale and cross-hair.
#include <QAbstractButton>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QCalendarWidget>
#include <QHelpEvent>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include "kline_chart/candle_info_view.h"
#include "kline_chart/zk_kline_chart.h"
#include "kline_chart/zk_kline_vol_painter.h"
#include "pages/main/main_page.h"
#include "pages/main/side_navigation.h"
#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "pages/trade/trade_new/logic/trade_new_buy_logic.h"
#include "pages/trade/trade_new/logic/trade_new_sell_logic.h"
#include "pages/trade/trade_new/view/search_code_pop_view.h"
#include "pages/trade/trade_new/view/trade_new_buy_page.h"
#include "pages/trade/trade_new/view/trade_new_page.h"
#include "pages/trade/trade_new/view/trade_new_sell_page.h"
#include "pages/trade/trade_new/view/trade_time_select.h"
#include "pages/trade/history/trade_history_page.h"
#include "pages/trade/option/option_table.h"
#include "pages/trade/order_list/trade_order_list_model.h"
#include "pages/trade/order_list/trade_order_list_page.h"
#include "pages/trade/option/option_trade_page.h"
#include "pages/trade/position/trade_position_page.h"
#include "pages/trade/position/trade_position_table_model.h"
#include "services/protobuf/hq_msg.pb.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "pages/trade/trade_page.h"
#include "../order_test_support.h"
#include "theme_support.h"
#include "caption_fit.h"
#include "common/color/qx_color_config.h"
#include "trade_page_fixture.h"
#include "utils/translation/messages.h"
#include "widgets/button_switch_page.h"
#include "widgets/date_range_picker.h"
#include "widgets/thin_scroll_bar.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"

namespace {

class TradeLayout : public TradePageFixture
{
protected:
    void SetUp() override
    {
        TradePageFixture::SetUp();
        if (HasFatalFailure())
            return;
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        startTrade();
        showTradeInMain(m_main, m_page);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(
            waitFor([&] { return m_main->pageView()->currentIndex() == TradeLogic::kPage; }));
        ASSERT_TRUE(waitFor([&] { return st().isVisible && st().listType.size() == 4; }));
        drainEvents();
    }
    void TearDown() override
    {
        // The pointer leaves the window: a later window shown under it would get an enter.
        QCursor::setPos(-500, -500);
        testsupport::drainEvents();
        m_main.reset();
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        TradePageFixture::TearDown();
    }
    void drainEvents()
    {
        testsupport::drainEvents();
        m_logic->flushUpdates();
    }

    // The positions tab, shown in a laptop window.
    TradePositionPage *positionsInALaptopWindow()
    {
        resizeMain(QSize(1366, 728));
        tap("tabSwitch", 0);
        return m_page->findChild<TradePositionPage *>();
    }

    // The daily K-line of the first instrument, shown.
    ZkKLineChart *showDailyChart()
    {
        m_logic->onStockClick(m_stock);
        if (!waitFor([&] { return st().minuteChartParamInfo.has_value(); }))
            return nullptr;
        drainEvents();
        QWidget *day
            = m_page->findChild<ButtonSwitchPage *>(QStringLiteral("periodSwitch"))->segment(6);
        QTest::mouseClick(day, Qt::LeftButton, {}, day->rect().center());
        if (!waitFor([&] { return st().kLineChartParamInfo.has_value(); }))
            return nullptr;
        drainEvents();
        return m_page->findChild<ZkKLineChart *>();
    }

    // The field boxes a form shows now, by name, with their x in the form.
    static QList<QPair<QString, int>> fieldLefts(TradeNewFormPage *form)
    {
        QList<QPair<QString, QWidget *>> boxes {
            { "type", form->typeField()->locationKey() },
            { "code", form->codeField()->field() },
            { "price type", form->priceTypeField()->locationKey() },
            { "market", form->marketField()->locationKey() },
            { "quantity", form->numField()->field() },
        };
        if (form->priceField())
            boxes.append({ "price", form->priceField()->field() });
        if (auto *condition
            = form->findChild<MyAlertButtonPage *>(QStringLiteral("conditionField")))
            boxes.append({ "condition", condition->locationKey() });
        if (auto *time = form->timeRow()->findChild<TradeTimeSelect *>())
            boxes.append({ "start time", time->startBox() });
        QList<QPair<QString, int>> out;
        for (const auto &[name, box] : boxes)
            if (box->isVisibleTo(form))
                out.append({ name, box->mapTo(form, QPoint(0, 0)).x() });
        return out;
    }
    // The visible captions of a form's rows.
    static QList<QLabel *> captions(TradeNewFormPage *form)
    {
        QList<QWidget *> rows { form->typeField(),
                                form->codeField(),
                                form->priceTypeField(),
                                form->marketField(),
                                form->priceField(),
                                form->numField(),
                                form->findChild<MyAlertButtonPage *>(
                                    QStringLiteral("conditionField")),
                                form->timeRow()->findChild<TradeTimeSelect *>() };
        QList<QLabel *> out;
        for (QWidget *row : rows) {
            if (!row || !row->isVisibleTo(form))
                continue;
            for (const char *name : { "label", "title" })
                if (auto *caption = row->findChild<QLabel *>(QLatin1String(name)))
                    out.append(caption);
        }
        return out;
    }

    // Presses segment `index` of the page's switch `bar` through the window.
    void tap(const char *bar, int index)
    {
        auto *buttons = m_page->findChild<ButtonSwitchPage *>(QString::fromLatin1(bar));
        ASSERT_TRUE(buttons) << bar;
        QWidget *segment = buttons->segment(index);
        ASSERT_TRUE(segment) << bar << " " << index;
        QTest::mouseClick(segment, Qt::LeftButton, {}, segment->rect().center());
        drainEvents();
    }
    // The main window at `size`, laid out.
    void resizeMain(QSize size)
    {
        m_main->setMinimumSize(size);
        m_main->setMaximumSize(size);
        m_main->resize(size);
        drainEvents();
    }

    std::unique_ptr<MainPage> m_main;
    TradePage *m_page = nullptr;
};

// The order form of `side` (0 buy, 1 sell) of the docked panel, switched to and laid out.
TradeNewFormPage *tradeLayoutShowSide(TradeNewPage *panel, int side)
{
    panel->logic()->switchSeg(side);
    panel->logic()->flushUpdates();
    testsupport::drainEvents();
    return qobject_cast<TradeNewFormPage *>(panel->currentForm());
}

TEST_F(TradeLayout, DockedFormBoxesShareOneLeftEdgeAndNoCaptionIsCutInEitherLanguage)
{
    auto *panel = m_page->findChild<TradeNewPage *>();
    ASSERT_TRUE(panel);
    struct Rows
    {
        const char *what;
        int typeIndex;
        int priceIndex;
        int expectedBoxes;
    };
    const Rows shapes[] = {
        { "limit order", 0, 0, 4 }, // type, code, price, quantity
        { "Trigger order", 3, 0, 7 }, // and times, condition, price type
        { "TWAP at market", 1, 1, 6 }, // times, price type and the level instead of the price
    };
    for (const char *locale : { "zh_CN", "en_US", "zh_CN" }) {
        SCOPED_TRACE(locale);
        Messages::instance()->setLocale(QString::fromLatin1(locale));
        drainEvents(); // the language change reaches the widgets posted
        for (int side : { 0, 1 }) {
            SCOPED_TRACE(side);
            auto *form = tradeLayoutShowSide(panel, side);
            ASSERT_TRUE(form);
            for (const Rows &shape : shapes) {
                SCOPED_TRACE(shape.what);
                TradeNewFormLogic *logic = form->formLogic();
                logic->form().typeIndex = shape.typeIndex;
                logic->form().priceIndex = shape.priceIndex;
                logic->update();
                logic->flushUpdates();
                drainEvents();
                const auto lefts = fieldLefts(form);
                EXPECT_EQ(lefts.size(), shape.expectedBoxes);
                // Every box fits the form's column: none runs under its right edge.
                auto *rows = form->findChild<QScrollArea *>();
                ASSERT_TRUE(rows);
                const int right
                    = rows->viewport()->mapTo(form, QPoint(rows->viewport()->width(), 0)).x();
                for (QWidget *box : form->findChildren<QWidget *>()) {
                    if ((box->objectName() == QLatin1String("field")
                         || box->objectName() == QLatin1String("dropButton"))
                        && box->isVisibleTo(form)) {
                        EXPECT_LE(box->mapTo(form, QPoint(box->width(), 0)).x(), right);
                    }
                }
                for (const auto &[name, x] : lefts)
                    EXPECT_EQ(x, lefts.first().second) << name.toStdString();
                for (QLabel *caption : captions(form)) {
                    ordertest::expectCaptionBeforeBox(caption, form, lefts.first().second);
                    // Every caption in one size: the drop-downs' were smaller.
                    EXPECT_EQ(caption->font().pixelSize(), 14) << caption->text().toStdString();
                }
                // The figure lines in one size too: a margin line too wide for the column goes
                // on two lines instead of shrinking, each line whole.
                QLabel *amount = form->amountLine();
                EXPECT_EQ(amount->font().pixelSize(), 13) << amount->text().toStdString();
                for (const QString &line : amount->text().split('\n'))
                    EXPECT_LE(amount->fontMetrics().horizontalAdvance(line),
                              amount->contentsRect().width())
                        << line.toStdString();
                EXPECT_FALSE(amount->text().contains(QChar(0x2026)));
            }
            form->formLogic()->form().typeIndex = 0;
            form->formLogic()->update();
            form->formLogic()->flushUpdates();
        }
    }
}

// The laptop window (1366 × 720): the Trigger rows do not fit the form's height, a vertical
// scroll bar takes its width from the rows, and still every part of every row (the price box
// with its plus button and the currency beside it included) stays inside the column, with no
// sideways scrolling.
TEST_F(TradeLayout, AtTheLaptopSizeEveryTriggerRowStaysInsideTheScrolledColumn)
{
    m_main->resize(1366, 720);
    ordertest::putReferenceStore()->state() = m_store; // where the forms look codes up
    auto *panel = m_page->findChild<TradeNewPage *>();
    ASSERT_TRUE(panel);
    for (const char *locale : { "zh_CN", "en_US" }) {
        SCOPED_TRACE(locale);
        Messages::instance()->setLocale(QString::fromLatin1(locale));
        drainEvents();
        for (int side : { 0, 1 }) {
            SCOPED_TRACE(side);
            auto *form = tradeLayoutShowSide(panel, side);
            ASSERT_TRUE(form);
            TradeNewFormLogic *logic = form->formLogic();
            m_logic->clickOptionList(m_stock->innerCode); // to the side shown
            ASSERT_TRUE(waitFor([&] { return !logic->form().currency.isEmpty(); }));
            logic->form().typeIndex = 3;
            logic->form().priceIndex = 0;
            logic->update();
            logic->flushUpdates();
            drainEvents();
            ASSERT_TRUE(form->triggerRow()->isVisible());
            ASSERT_FALSE(form->currencyLabel()->text().isEmpty());

            auto *rows = form->findChild<QScrollArea *>();
            ASSERT_TRUE(rows);
            EXPECT_TRUE(rows->verticalScrollBar()->isVisible()) << "the rows scroll at 720";
            // ... on the terminal's thin bar, whose handle stands out from the form.
            EXPECT_EQ(rows->verticalScrollBar()->sizeHint().width(), ThinScrollBar::kWidth);
            EXPECT_GE(
                testsupport::barContrast(rows->verticalScrollBar(), TradeColorTool().bgColor()),
                2.5);
            EXPECT_FALSE(rows->horizontalScrollBar()->isVisible());
            QWidget *viewport = rows->viewport();
            const int right = viewport->mapTo(form, QPoint(viewport->width(), 0)).x();
            const QList<QWidget *> parts { form->priceField()->field(),
                                           form->priceField()->plusButton(), form->currencyLabel(),
                                           form->triggerField(), form->numField()->plusButton() };
            for (QWidget *part : parts) {
                ASSERT_TRUE(part && part->isVisible());
                EXPECT_LE(part->mapTo(form, QPoint(part->width(), 0)).x(), right)
                    << part->objectName().toStdString();
            }
            // The chosen instrument's name reads whole in its half of the name/code box (8 px
            // of padding each side).
            QLineEdit *code = form->codeField()->field();
            EXPECT_LE(code->fontMetrics().horizontalAdvance(code->text()),
                      code->width() - code->textMargins().right() - 16)
                << code->text().toStdString() << " in " << code->width();
            // No caption, value or order-book level is cut or runs into its neighbour (the
            // book gives up room to the rows).
            const QStringList cut = testsupport::cutTexts(form);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
            // The currency reads whole beside the price box.
            QLabel *currency = form->currencyLabel();
            EXPECT_GE(currency->width(),
                      currency->fontMetrics().horizontalAdvance(currency->text()));
            logic->form().typeIndex = 0;
            logic->update();
            logic->flushUpdates();
        }
    }
}

TEST_F(TradeLayout, VolumeScaleOfTheKLineStaysInsideThePaneAtTheWindowEdge)
{
    ZkKLineChart *chart = showDailyChart();
    ASSERT_TRUE(chart);
    QWidget *pane = chart->volumePane(); // its right edge is the window's
    // The largest volume the scale can write out in full: 99,999,999 gives "10000.00万".
    auto bars = std::make_shared<KLineChartParamInfo>(*chart->paramInfo());
    for (KLineInfo &bar : bars->kLineList)
        bar.volume = 99999999;
    ZkKLineVolPainter painter(bars.get(), false, chart->scale(), chart->scrollOffset(), 0);
    QImage image(pane->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(pane->size()));
    ASSERT_EQ(painter.labels().value(0), QStringLiteral("10000.00万"));
    ASSERT_EQ(painter.labelBoxes().size(), 2);
    for (const QRectF &box : painter.labelBoxes())
        EXPECT_LE(box.right(), pane->width());
    // A label that fits keeps its place in the scale column, 15 px right of the plot.
    EXPECT_EQ(painter.labelBoxes().at(1).left(), pane->width() - 70 + 15);
}

TEST_F(TradeLayout, CrossHairFollowsThePointerDuringAndAfterADrag)
{
    ZkKLineChart *chart = showDailyChart();
    ASSERT_TRUE(chart);
    QWidget *pane = chart->candlePane();
    const int y = 90; // the height of the information box
    const QPoint from(pane->width() / 4, y);
    const QPoint to(pane->width() * 3 / 4, y);

    QTest::mouseMove(pane, from);
    drainEvents();
    ASSERT_TRUE(chart->isHover());
    EXPECT_EQ(chart->crossX(), from.x());

    QTest::mousePress(pane, Qt::LeftButton, {}, from);
    QTest::mouseMove(pane, to);
    EXPECT_TRUE(chart->isDragging());
    EXPECT_EQ(chart->crossX(), to.x()) << "during the drag";
    QTest::mouseRelease(pane, Qt::LeftButton, {}, to);
    drainEvents();
    EXPECT_FALSE(chart->isDragging());
    EXPECT_EQ(chart->crossX(), to.x()) << "where the drag ended";

    // The pointer then crosses the information box: the cross-hair goes on following it.
    QWidget *box = chart->infoView();
    ASSERT_TRUE(box->isVisible());
    const QPoint over = box->geometry().center();
    for (const QPoint &at : { over, over + QPoint(8, 0), to - QPoint(40, 0) }) {
        QTest::mouseMove(pane, at);
        drainEvents();
        EXPECT_TRUE(chart->isHover());
        EXPECT_EQ(chart->crossX(), at.x()) << at.x();
    }
}

// The chart's period tabs in English are wider than their column in a laptop window: an arrow at
// each edge says that they scroll, and a press on it brings the hidden ones in; where the tabs
// fit (Chinese, a full-HD window) there is no arrow. An arrow at its end stays, inert, so that
// the next press in the same place selects no tab.
TEST_F(TradeLayout, AtTheLaptopSizeThePeriodTabsShowArrowsWhereTheyAreCut)
{
    m_logic->onStockClick(m_stock);
    ASSERT_TRUE(waitFor([&] { return st().minuteChartParamInfo.has_value(); }));
    drainEvents();
    auto *tabs = m_page->findChild<ButtonSwitchPage *>(QStringLiteral("periodSwitch"));
    ASSERT_TRUE(tabs);
    const auto fits = [&] { return tabs->width() >= tabs->sizeHint().width(); };
    const auto arrows
        = [&] { return tabs->leftCue()->isVisible() || tabs->rightCue()->isVisible(); };
    for (const QSize size : { QSize(1366, 728), QSize(1920, 1080) }) {
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        resizeMain(size);
        EXPECT_TRUE(fits()) << size.width();
        EXPECT_FALSE(arrows()) << size.width();
    }

    Messages::instance()->setLocale(QStringLiteral("en_US"));
    resizeMain(QSize(1366, 728));
    ASSERT_FALSE(fits()) << "the English tabs are cut at this size";
    ASSERT_TRUE(tabs->leftCue()->isVisible());
    EXPECT_FALSE(ButtonSwitchPage::cueActive(tabs->leftCue()));
    ASSERT_TRUE(ButtonSwitchPage::cueActive(tabs->rightCue()));
    QWidget *first = tabs->segment(0);
    QWidget *last = tabs->segment(tabs->segmentCount() - 1);
    // Whole and clear of the arrows.
    const auto wholeInside = [&](QWidget *segment) {
        const int arrow = tabs->rightCue()->width();
        return QRect(arrow, 0, tabs->width() - 2 * arrow, tabs->height())
            .contains(QRect(segment->mapTo(tabs, QPoint()), segment->size()));
    };
    EXPECT_TRUE(wholeInside(first));
    EXPECT_FALSE(wholeInside(last));
    const int selected = st().kChartSelectedType;
    QWidget *top = tabs->window();
    const auto pressRightArrow = [&] {
        QWidget *cue = tabs->rightCue();
        const QPoint at = cue->mapTo(top, cue->rect().center());
        EXPECT_EQ(top->childAt(at), cue) << "the arrow lies over the tabs";
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
        drainEvents();
    };
    // Pressed through the window, as a user does, until the last tab is in.
    for (int press = 0;
         press < tabs->segmentCount() && ButtonSwitchPage::cueActive(tabs->rightCue()); ++press)
        pressRightArrow();
    EXPECT_FALSE(ButtonSwitchPage::cueActive(tabs->rightCue()));
    EXPECT_TRUE(ButtonSwitchPage::cueActive(tabs->leftCue()));
    EXPECT_TRUE(wholeInside(last));
    // One press more where the arrow was: the tab under it is not chosen.
    pressRightArrow();
    pressRightArrow();
    EXPECT_EQ(st().kChartSelectedType, selected);
    EXPECT_TRUE(wholeInside(last));

    resizeMain(QSize(1920, 1080));
    EXPECT_EQ(arrows(), !fits());
}

// The positions' side ("多", a server's English "Short") reads whole at the table's own size in
// a laptop window, in both languages.
TEST_F(TradeLayout, PositionSidesReadWholeAtTheTableSize)
{
    TradePositionPage *positions = positionsInALaptopWindow();
    ASSERT_TRUE(positions);
    auto *table = positions->findChild<QTableView *>();
    ASSERT_TRUE(table);
    for (const char *locale : { "zh_CN", "en_US" }) {
        SCOPED_TRACE(locale);
        Messages::instance()->setLocale(QString::fromLatin1(locale));
        positions->logic()->refreshList(0, false);
        ASSERT_TRUE(waitFor([&] {
            drainEvents();
            const auto &rows = positions->logic()->state().positionList;
            return !rows.isEmpty() && rows.first()->openTypeStr.at(0).isLetter()
                && (rows.first()->openTypeStr.at(0).unicode() < 0x80)
                == (QLatin1String(locale) == QLatin1String("en_US"));
        }));
        QFont font = table->font();
        font.setPixelSize(13);
        const int room = table->horizontalHeader()->sectionSize(3) - 2 * 5;
        for (const auto &row : positions->logic()->state().positionList)
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(row->openTypeStr), room)
                << row->openTypeStr.toStdString();
        // Every title in one size, the rows' own in Chinese ("盈亏比例", "保证金比例" wrap rather
        // than shrink), and each whole within its section.
        const int pixels = positions->headerTitlePixels();
        if (QLatin1String(locale) == QLatin1String("zh_CN")) {
            EXPECT_EQ(pixels, 13);
        }
        QFont title = table->horizontalHeader()->font();
        title.setPixelSize(pixels);
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            const QString text = positions->headerTitle(column);
            EXPECT_LE(text.count('\n'), 1) << text.toStdString();
            for (const QString &line : text.split('\n'))
                EXPECT_LE(QFontMetrics(title).horizontalAdvance(line.trimmed()),
                          positions->headerTitleRoom(column))
                    << text.toStdString();
        }
    }
}

// The positions' P/L Ratio in English in a laptop window: a ratio too wide for its column is
// drawn cut and gives its whole text as the tip of the pointer over it; one that reads whole
// gives none.
TEST_F(TradeLayout, ACutProfitRatioGivesItsWholeTextAsATip)
{
    constexpr int kRatio = 9;
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    TradePositionPage *positions = positionsInALaptopWindow();
    ASSERT_TRUE(positions);
    auto *table = positions->findChild<QTableView *>();
    ASSERT_TRUE(table);
    ASSERT_TRUE(waitFor([&] {
        drainEvents();
        return positions->model()->rowCount() >= 2;
    }));
    // A last price far above 00939's cost: a ratio of four digits and more.
    auto quote = std::make_shared<YsHqInfo>();
    quote->set_contractno1("00939_XHKG");
    quote->set_qlastprice(800);
    eventbus().fire(EventMarket { quote });
    const TradePositionTableModel *model = positions->model();
    const auto ratioOf = [&](const QString &code) {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 1).data().toString() == code)
                return model->index(r, kRatio).data().toString();
        return QString();
    };
    ASSERT_TRUE(waitFor([&] {
        drainEvents();
        positions->logic()->flushUpdates();
        return ratioOf(QStringLiteral("00939")).size() >= 9;
    })) << ratioOf(QStringLiteral("00939")).toStdString();
    testsupport::settleLayout(m_main.get());
    // The tip of the pointer resting on a row's ratio ("" for none). A tip shown before goes
    // away on a timer: wait until it has gone.
    const auto tipAt = [&](int row) {
        QToolTip::hideText();
        if (!waitFor([] { return !QToolTip::isVisible(); }))
            return QStringLiteral("<a tip stays>");
        const QRect cell = table->visualRect(model->index(row, kRatio));
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        table->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(table->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QFont font = table->font();
    font.setPixelSize(13);
    const int room = table->horizontalHeader()->sectionSize(kRatio) - 2 * 5;
    int cut = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString ratio = model->index(row, kRatio).data().toString();
        SCOPED_TRACE(ratio.toStdString());
        ASSERT_FALSE(table->visualRect(model->index(row, kRatio)).isEmpty());
        if (QFontMetrics(font).horizontalAdvance(ratio) > room) {
            ++cut;
            EXPECT_EQ(tipAt(row), ratio);
        } else {
            EXPECT_EQ(tipAt(row), QString());
        }
    }
    EXPECT_GE(cut, 1) << "the column's room: " << room;
    QToolTip::hideText();
}

// The current option contracts in a laptop window: the contract numbers are longer than their
// fixed column, and each cell drawn cut gives its whole text as the tip of the pointer over it;
// a cell that reads whole gives none.
TEST_F(TradeLayout, CutOptionCellsGiveTheirWholeTextAsATip)
{
    resizeMain(QSize(1366, 728));
    tap("topSwitch", 1);
    tap("optionSwitch", 0);
    auto *current = m_main->findChild<OptionTradePage *>();
    ASSERT_TRUE(current);
    OptionTable *table = current->table();
    ASSERT_TRUE(waitFor([&] {
        drainEvents();
        return table->rowCountShown() > 0;
    }));
    drainEvents();
    const auto tipAt = [&](int row, int column) {
        QToolTip::hideText();
        const QRect cell = table->visualRect(table->model()->index(row, column));
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        table->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(table->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const QFont font = table->model()->index(0, 0).data(Qt::FontRole).value<QFont>();
    for (int row = 0; row < table->rowCountShown(); ++row) {
        const QString number = table->cellText(row, 0);
        ASSERT_GT(QFontMetrics(font).horizontalAdvance(number), table->columnWidth(0))
            << number.toStdString() << " is cut";
        EXPECT_EQ(tipAt(row, 0), number);
    }
    // The direction ("买入") reads whole in its column.
    EXPECT_EQ(table->cutCellTip(0, 1), QString());
    EXPECT_NE(tipAt(0, 1), table->cellText(0, 1));
    QToolTip::hideText();
}

// Today's orders in English in a laptop window: the state "Part Cancelled" is longer than its
// column, is drawn cut and gives its whole text as the tip of the pointer over it; a state and a
// currency that read whole give none.
TEST_F(TradeLayout, ACutOrderStateGivesItsWholeTextAsATip)
{
    using Model = TradeOrderListModel;
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    resizeMain(QSize(1366, 728));
    tap("tabSwitch", int(TradeTab::OrderList));
    auto *orders = m_page->findChild<TradeOrderListPage *>();
    ASSERT_TRUE(orders);
    QTableView *table = orders->table();
    const auto rowOf = [&](const QString &state) {
        for (int r = 0; r < orders->model()->rowCount(); ++r)
            if (orders->model()->index(r, Model::Status).data().toString() == state)
                return r;
        return -1;
    };
    const QString partCancelled = QStringLiteral("Part Cancelled");
    ASSERT_TRUE(waitFor([&] {
        drainEvents();
        return rowOf(partCancelled) >= 0 && rowOf(QStringLiteral("Filled")) >= 0;
    }));
    testsupport::settleLayout(m_main.get());
    const auto tipAt = [&](int row, int column) {
        QToolTip::hideText();
        if (!waitFor([] { return !QToolTip::isVisible(); }))
            return QStringLiteral("<a tip stays>");
        const QRect cell = table->visualRect(orders->model()->index(row, column));
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        table->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(table->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const int cut = rowOf(partCancelled);
    ASSERT_FALSE(table->visualRect(orders->model()->index(cut, Model::Status)).isEmpty());
    // The cell's room: its width less the style sheet's padding (8 on each side).
    EXPECT_GT(table->fontMetrics().horizontalAdvance(partCancelled),
              table->columnWidth(Model::Status) - 2 * 8)
        << "the state is drawn cut";
    EXPECT_EQ(tipAt(cut, Model::Status), partCancelled);
    const int whole = rowOf(QStringLiteral("Filled"));
    EXPECT_EQ(tipAt(whole, Model::Status), QString());
    EXPECT_EQ(tipAt(cut, Model::Currency), QString());
    QToolTip::hideText();
}

// The option strip's sideways bar after a live switch to either theme: its handle stands out
// from the panel (the platform's bar drew a white handle on a pale track in the light theme).
TEST_F(TradeLayout, OptionStripBarStandsOutInBothThemes)
{
    ThemeUtils::setUpdateDelay(1);
    resizeMain(QSize(1366, 728));
    tap("topSwitch", 1);
    tap("optionSwitch", 0);
    auto *current = m_main->findChild<OptionTradePage *>();
    ASSERT_TRUE(current);
    for (const bool light : { true, false }) {
        SCOPED_TRACE(light ? "light" : "dark");
        ASSERT_TRUE(testsupport::switchThemeLive(light));
        QScrollBar *bar = current->table()->horizontalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        ASSERT_GT(bar->maximum(), 0) << "the strip scrolls at this size";
        EXPECT_GE(testsupport::barContrast(bar, QxColorConfig().color01), 2.5);
    }
    testsupport::storeTheme(false);
    ThemeUtils::applyStored();
    ThemeUtils::setUpdateDelay(250);
}

// The history's date-range picker in both themes: inside the gold band every day, a weekend's
// included, reads clearly against the band.
TEST_F(TradeLayout, DaysInsideTheDateBandReadInBothThemes)
{
    ThemeUtils::setUpdateDelay(1);
    tap("tabSwitch", int(st().listType.indexOf(QStringLiteral("历史"))));
    auto *history = m_page->findChild<TradeHistoryPage *>();
    ASSERT_TRUE(history);
    for (const bool light : { true, false }) {
        SCOPED_TRACE(light ? "light" : "dark");
        ASSERT_TRUE(testsupport::switchThemeLive(light));
        QTest::mouseClick(history->dateBox(), Qt::LeftButton);
        drainEvents();
        auto *picker = qobject_cast<DateRangePicker *>(m_overlay->topDialog());
        ASSERT_TRUE(picker);
        // The clock stands on Monday 2026-12-14: the band holds the weekend before.
        picker->pick(QDate(2026, 12, 7));
        picker->pick(QDate(2026, 12, 14));
        drainEvents();
        auto *view = picker->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_TRUE(view);
        const QImage image = view->viewport()->grab().toImage();
        for (const int day : { 9, 12, 13 }) {
            SCOPED_TRACE(day);
            QModelIndex index;
            for (int r = 0; r < view->model()->rowCount() && !index.isValid(); ++r)
                for (int c = 0; c < view->model()->columnCount(); ++c)
                    if (view->model()->index(r, c).data().toInt() == day)
                        index = view->model()->index(r, c);
            ASSERT_TRUE(index.isValid());
            const QRect cell = view->visualRect(index);
            const QColor band = image.pixelColor(cell.left() + 2, cell.top() + 2);
            double clearest = 1;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    clearest
                        = std::max(clearest, testsupport::contrast(image.pixelColor(x, y), band));
            EXPECT_GE(clearest, 4.0) << "on " << band.name().toStdString();
        }
        m_overlay->closeAll();
        drainEvents();
    }
    testsupport::storeTheme(false);
    ThemeUtils::applyStored();
    ThemeUtils::setUpdateDelay(250);
}

} // namespace
