/*
 * Runs an order form from the choice of an instrument to the order, while the side's subclass
 * supplies state, checks and sizing. clickStock() stores the instrument and asks for its rules and
 * tick, whose replies fill the form. placeOrder() checks the account, copies the inputs into a
 * draft, shows it for confirmation and sends that draft as a limit or algorithmic order. Two flags
 * stop a second order while a check or an answer is pending, and replies for an instrument no
 * longer chosen are dropped.
 */
#include "pages/trade/trade_new/logic/trade_new_form_logic.h"

#include <QDebug>
#include <QWidget>
#include <cmath>

#include "kit/clock.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/market/quote_row.h"
#include "pages/optional/optional_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/algo/tool/algo_dialog_model.h"
#include "pages/trade/algo/tool/algo_tool.h"
#include "pages/trade/algo/view/algo_order_dialog.h"
#include "pages/trade/algo/view/algo_select_pop.h"
#include "pages/trade/algo/view/trade_num_warn.h"
#include "pages/trade/order_trade/trade_deal/limit_order_road.h"
#include "pages/trade/order_trade/trade_deal/trade_confirm.h"
#include "pages/trade/trade_new/view/form_time_picker.h"
#include "pages/trade/trade_logic.h"
#include "services/api/market_api.h"
#include "services/api/trade_order_api.h"
#include "services/bean/algo_order_model.h"
#include "services/bean/quote_bounds.h"
#include "services/protobuf/hq_msg.pb.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "pages/trade/trade_new/manager/buy_manager.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/translation/translate.h"
#include "widgets/pop_toast_manager.h"

namespace {

const QColor kBuyColor(0xFFFB5B51);
const QColor kSellColor(0xFF00BD9A);

using kit::toast;

void showLoading()
{
    if (auto *overlay = kit::Overlay::instance())
        overlay->showLoading();
}

void dismissLoading()
{
    if (auto *overlay = kit::Overlay::instance())
        overlay->dismissLoading();
}

// Reads a grouped whole number: "1,200" gives 1200. Empty text, a fraction or a value too large
// for 64 bits gives 0.
qint64 digitsOnly(const QString &text)
{
    bool ok = false;
    const qint64 value = QString(text).remove(QLatin1Char(',')).toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

TradeNewFormLogic::TradeNewFormLogic(QObject *parent)
    : kit::Logic(parent)
{ }

// Null while no splash controller is registered; clickStock() then treats the code as unknown.
SplashState *TradeNewFormLogic::splashState() const
{
    auto *splash = kit::Registry::instance().find<SplashLogic>();
    return splash ? &splash->state() : nullptr;
}

void TradeNewFormLogic::onInit()
{
    initUserInfo();
    listen<EventMarket>(eventbus(), [this](const EventMarket &event) {
        if (event.info)
            handleMarket(*event.info);
    });
    listen<EventKeyBoard>(eventbus(), [this](const EventKeyBoard &event) { onKey(event); });
    // The rules are asked for again here. On the buy side their arrival also puts the minimum
    // quantity and the last price back into the form.
    listen<EventPositionRefreshRate>(eventbus(),
                                     [this](const EventPositionRefreshRate &) { getMinChange(); });
    listen<EventAlgorithmSwitch>(eventbus(),
                                 [this](const EventAlgorithmSwitch &) { algorithmSwitch(); });
    subscribeSide();
}

void TradeNewFormLogic::onClose() { cancelSubscriptions(); }

// --- the instrument ------------------------------------------------------------------------

void TradeNewFormLogic::initUserInfo()
{
    DBManager::onGui(DBManager::getInstance()->getUser(), this, [this](const DBUser &user) {
        onUserRead(user);
        // Only 1 turns algorithmic orders on; an absent value reads as 2 and leaves them off.
        form().isAlgorithm = user.algorithmState.value_or(2) == 1;
        // 3 is the market type used throughout for the time window while no instrument is chosen.
        initStartAndEndTime(3);
        update();
    });
}

void TradeNewFormLogic::algorithmSwitch()
{
    DBManager::onGui(DBManager::getInstance()->getUser(), this, [this](const DBUser &user) {
        onUserRead(user);
        TradeNewFormState &s = form();
        s.isAlgorithm = user.algorithmState.value_or(2) == 1;
        // The choices return to their first entries. With algorithmic orders off,
        // selectTradeType() no longer opens its list, so an algorithmic type left selected could
        // not be changed there.
        s.typeIndex = 0;
        s.priceIndex = 0;
        s.marketIndex = 0;
        s.conditionIndex = 0;
        initStartAndEndTime(s.stockInfo ? s.stockInfo->type : 3);
        update();
    });
}

void TradeNewFormLogic::initStartAndEndTime(qint64 marketType)
{
    const AlgoTool tool;
    const QStringList window = tool.onInitTimeArea(marketType);
    TradeNewFormState &s = form();
    // The market's window counts only when both ends are given; otherwise the order runs from
    // 09:31 to 14:55 of the current day.
    if (window.size() == 2) {
        s.startTime = window.at(0);
        s.endTime = window.at(1);
        return;
    }
    const QDate today = kit::Clock::now().date();
    s.startTime = tool.dateString(QDateTime(today, QTime(9, 31)));
    s.endTime = tool.dateString(QDateTime(today, QTime(14, 55)));
}

void TradeNewFormLogic::clickStock(const QString &innerCode)
{
    SplashState *store = splashState();
    const std::shared_ptr<StockInfo> stock
        = store ? store->stockListMaps.value(innerCode) : std::shared_ptr<StockInfo>();
    if (!stock)
        return;
    TradeNewFormState &s = form();
    // Compared by pointer: choosing the same instrument again keeps its rules, so a refused reload
    // can go on with them.
    if (s.stockInfo != stock) {
        // The old instrument's rules must not size or check an order of the new one.
        s.changeModel.reset();
        s.stockInfo = stock;
    }
    // Also runs for an instrument already chosen, which makes a second click a reload.
    getStockTick(innerCode);
}

void TradeNewFormLogic::getStockData(const std::shared_ptr<StockInfo> &stock)
{
    if (!stock)
        return;
    // On the trade page the instrument goes to its chart and to the form of the side shown;
    // a form without the page loads it itself.
    if (auto *trade = kit::Registry::instance().find<TradeLogic>())
        trade->clickOptionList(stock->innerCode);
    else
        clickStock(stock->innerCode);
}

void TradeNewFormLogic::getStockTick(const QString &innerCode)
{
    // Rules and tick are asked for side by side and may answer in either order. The tick reply
    // fills the form itself, and the rules reply does so through applyRules(), so the later one
    // completes it.
    getMinChange();
    TradeNewFormState &s = form();
    const std::shared_ptr<StockInfo> stock = s.stockInfo;
    initStartAndEndTime(stock ? stock->type : 3);
    QPointer<TradeNewFormLogic> guard(this);
    MarketApi::getStockTick(
        innerCode, StockInfo::businTypeOf(stock ? stock->type : 0),
        [guard, stock](const RespStockTick &reply) {
            if (!guard || !stock || guard->form().stockInfo != stock)
                return; // a late reply of an instrument no longer chosen
            // Written into the shared instrument before the form is filled, since
            // configureStockInfo() takes its prices from there.
            LimitOrderRoad::applyTick(*stock, reply);
            guard->configureStockInfo();
        },
        [guard, stock](const BaseResponse &reply) {
            if (guard && guard->form().stockInfo == stock)
                toast(reply.msg);
        },
        true);
}

void TradeNewFormLogic::getMinChange()
{
    // Clears what was sized under the former rules before the request goes out; the reply, or
    // rulesKept() after a refusal, computes it again.
    resetBeforeRules();
    requestRules([this] { applyRules(); });
}

// Asks for the chosen instrument's rules and runs `apply` once they are stored, so `apply` can
// rely on changeModel. It may capture the controller directly, because the guard is tested before
// it is called.
void TradeNewFormLogic::requestRules(std::function<void()> apply)
{
    const std::shared_ptr<StockInfo> stock = form().stockInfo;
    if (!stock)
        return; // no instrument: no rules to ask for
    QPointer<TradeNewFormLogic> guard(this);
    TradeOrderApi::getMinChange(
        ReqMinChange { QString::number(stock->id) },
        [guard, stock, apply = std::move(apply)](const MinChangeModel &rules) {
            // The instrument is compared by pointer with the one chosen now; rules of an earlier
            // choice must not size this order.
            if (!guard || guard->form().stockInfo != stock)
                return;
            guard->form().changeModel = rules;
            apply();
        },
        [guard, stock](const QString &message) {
            if (guard && guard->form().stockInfo == stock)
                guard->rulesRefused(message);
        });
}

void TradeNewFormLogic::rulesRefused(const QString &reason)
{
    TradeNewFormState &s = form();
    toast(tr_("交易规则获取失败") + QStringLiteral("：") + reason);
    if (s.changeModel) {
        // A reload of rules already held: the form keeps them and sizes orders with them.
        rulesKept();
        update();
        return;
    }
    // No order can be sized or checked without the instrument's rules: the form goes back to
    // "no instrument chosen" rather than showing a book without a name, price or count.
    cleanData();
    // With no instrument left, a tick reply still under way no longer matches and cannot fill the
    // form again.
    s.stockInfo.reset();
    s.stockCodeVC.clear();
    s.isSelectStock = false;
    update();
}

void TradeNewFormLogic::configureStockInfo()
{
    TradeNewFormState &s = form();
    const std::shared_ptr<StockInfo> stock = s.stockInfo;
    if (!stock)
        return;
    // Market type 3 uses two decimals, except for stock type 6, which uses three like the other
    // markets. A last price of 12.3 is thus written 12.30 or 12.300.
    s.digitInt = stock->stockType.value_or(0) == 6 ? 3 : (stock->type == 3 ? 2 : 3);
    // An unknown last price (NaN, 0, or a level no instrument can have) fills nothing in.
    if (quote_bounds::isTradeLevel(stock->lastPrice)) {
        const QString last = AppTool::toFixed(stock->lastPrice, s.digitInt);
        s.tradePriceVC.setText(last);
        s.triggerPriceVC.setText(last);
    } else {
        s.tradePriceVC.clear();
        s.triggerPriceVC.clear();
    }
    QList<double> levels;
    rivalPricesFrom(*stock, levels);
    // The rival prices are the first two levels that the side picks, the ask prices for a buy.
    // With fewer than two levels both take the last price.
    if (levels.size() >= 2) {
        s.rivalPrice1 = AppTool::doubleToDouble(s.digitInt, levels.at(0));
        s.rivalPrice2 = AppTool::doubleToDouble(s.digitInt, levels.at(1));
    } else {
        s.rivalPrice1 = s.rivalPrice2 = AppTool::doubleToDouble(s.digitInt, stock->lastPrice);
    }
    qDebug() << "对手价" << s.rivalPrice1 << s.rivalPrice2;
    s.stockCodeVC.setText(stock->name);
    s.isSelectStock = true;
    // While the code field holds the focus, Enter picks a suggestion instead of placing an order.
    s.codeFocusNode.unfocus();
    // Sizing reads the price text, so it has to follow the lines that set it.
    recomputeSizing();
    update();
}

void TradeNewFormLogic::handleMarket(const YsHqInfo &quote)
{
    const std::shared_ptr<StockInfo> stock = form().stockInfo;
    if (!stock || QString::fromStdString(quote.contractno1()) != stock->innerCode)
        return;
    // Only the instrument's figures change. The price and quantity in the form stay as entered
    // while quotes stream in.
    QuoteRow::applyOrderFigures(*stock, quote);
    update();
}

// --- placing an order ----------------------------------------------------------------------

void TradeNewFormLogic::placeOrder()
{
    // One order at a time: nothing starts while a check runs or an order awaits its answer.
    if (m_inFlight || m_checking)
        return;
    // Held until the account questions are answered, so a second press meanwhile starts nothing.
    m_checking = true;
    askAccountThen([this] { openConfirmation(); });
}

// Asks two things in turn, whether the account is frozen and whether the trading login stands.
// `next` runs only if it is not frozen and logged in; the other outcomes tell the user and end the
// attempt.
void TradeNewFormLogic::askAccountThen(std::function<void()> next)
{
    QPointer<TradeNewFormLogic> guard(this);
    AppTool().isAccountFreeze([guard, next](bool frozen) {
        if (!guard)
            return;
        if (frozen) {
            guard->m_checking = false;
            AppTool().showFreezeTips();
            return;
        }
        DBManager::onGui(DBManager::getInstance()->isStockLogin(), guard,
                         [guard, next](bool loggedIn) {
                             // Released before `next`, so an open confirmation does not count as a
                             // check. Placing again while it is open replaces the draft.
                             guard->m_checking = false;
                             if (!loggedIn) {
                                 toast(tr_("登录交易账户后查看详情"));
                                 return;
                             }
                             next();
                         });
    });
}

QString TradeNewFormLogic::getEndPopPrice() const
{
    const TradeNewFormState &s = form();
    // Price type 1 takes a rival price, the first level for market index 0 and otherwise the
    // second. The other type takes the typed price, or 0 if it cannot be read. A price of 10.5
    // with the quantity "1,200" passes on 10.5 and 1200.
    const double p = s.priceIndex == 1
        ? (s.marketIndex == 0 ? s.rivalPrice1 : s.rivalPrice2)
        : AppTool::stringToDouble(s.tradePriceVC.text(), s.digitInt).value_or(0);
    return LimitOrderRoad::amountText(p, digitsOnly(s.tradeNumVC.text()), s.digitInt, s.currency,
                                      s.exchangeRate);
}

// Checks the inputs, copies them into a draft and shows the confirmation. What is sent later comes
// from the draft, so edits or a new instrument behind the dialog do not alter the confirmed order.
void TradeNewFormLogic::openConfirmation()
{
    if (!orderJudge())
        return;
    TradeNewFormState &s = form();
    Draft d;
    d.stock = s.stockInfo;
    d.typeIndex = s.typeIndex;
    d.priceIndex = s.priceIndex;
    d.marketIndex = s.marketIndex;
    d.conditionIndex = s.conditionIndex;
    // The grouping commas go, "1,200" becoming "1200": the quantity is parsed as a number below
    // and sent in this form.
    d.quantity = s.tradeNumVC.text().remove(QLatin1Char(','));
    d.price = s.tradePriceVC.text();
    d.triggerPrice = s.triggerPriceVC.text();
    d.startTime = s.startTime;
    d.endTime = s.endTime;
    d.digitInt = s.digitInt;
    if (!d.stock)
        return; // rules without an instrument: nothing to order
    const QString side
        = QStringLiteral("（") + tr_(direction() == 1 ? "买" : "卖") + QStringLiteral("）");
    const QColor color = direction() == 1 ? kBuyColor : kSellColor;
    const QString numText = tr_("%1股").arg(AppTool::formatMoney(d.quantity));
    QPointer<TradeNewFormLogic> guard(this);

    // Type 0 is the limit order; other types take the algorithmic road below, with its further
    // checks.
    if (d.typeIndex == 0) {
        TradeOrderModel model;
        model.id = d.stock->name;
        model.bankUser = d.stock->code;
        model.bankAccount = d.price;
        model.bankName = numText;
        model.swiftCode = getEndPopPrice();
        // Stored before the dialog is shown, because the confirm callback reads the order from
        // here.
        m_draft = d;
        m_confirm = TradeConfirm::show(model, side, color, [guard] {
            if (guard)
                guard->confirmLimit();
        });
        return;
    }

    if (!algoJudge())
        return;
    const AlgoTool tool;
    // The order has to split into sub-orders within its time window. The timing figures are those
    // fetched by chooseTradeType(); if the split fails, a warning replaces the confirmation.
    if (!tool.getTWapSubOrdersNum(s.algoTimeInfo, d.endTime, d.startTime, d.stock->type,
                                  d.quantity.toLongLong(), d.typeIndex)) {
        TradeNumWarn::show(s.algoTimeInfo, d.typeIndex);
        return;
    }
    // The prices go out normalised, and the confirmation shows them as they will go out.
    if (d.priceIndex == 0) {
        const std::optional<QString> price = BuyManager::sendablePrice(d.price);
        if (!price)
            return; // the checks above refuse it already
        d.price = *price;
    }
    // Type 3 is the one that carries a trigger; the other types neither check nor show it.
    if (d.typeIndex == 3) {
        // Both sides: a trigger that is not a positive finite number is never sent.
        const std::optional<QString> trigger = BuyManager::sendablePrice(d.triggerPrice);
        if (!trigger) {
            toast(d.triggerPrice.trimmed().isEmpty() ? tr_("请输入触发价")
                                                     : tr_("触发价必须大于0"));
            return;
        }
        d.triggerPrice = *trigger;
    }
    AlgoDialogModel model;
    model.algoType = d.typeIndex;
    model.typeName = s.typeList.value(d.typeIndex);
    model.stockName = d.stock->name;
    model.stockCode = d.stock->code;
    model.sideText = side;
    // A market price has no fixed number to show, so the name of the chosen level stands in the
    // price row.
    model.priceText = d.priceIndex == 1 ? tr_(s.marketList.value(d.marketIndex)) : d.price;
    model.numText = numText;
    model.amountText = getEndPopPrice();
    if (d.typeIndex == 3) {
        model.triggerConditionText = tr_(s.conditionList.value(d.conditionIndex));
        model.triggerPriceText = d.triggerPrice;
    }
    m_draft = d;
    m_confirm = AlgoOrderDialog::show(model, color, [guard] {
        if (guard)
            guard->confirmAlgo();
    });
}

void TradeNewFormLogic::confirmLimit()
{
    if (m_inFlight || !m_draft)
        return;
    const Draft d = *m_draft;
    // Taken out before sending: a second press on the confirm button finds no draft and sends
    // nothing.
    m_draft.reset();
    if (m_confirm)
        kit::Overlay::dismiss(m_confirm);
    LimitOrderRoad::Order order { d.stock, d.quantity, d.price, d.digitInt, direction() };
    QPointer<TradeNewFormLogic> guard(this);
    // Set before sending: a socket that is down reports its failure at once.
    m_inFlight = true;
    const bool sent = LimitOrderRoad::send(
        order, this,
        [guard](bool accepted) {
            guard->finishOrder();
            // Only an accepted order empties the form. After a refusal the inputs remain and can
            // be corrected.
            if (accepted)
                guard->cleanData();
            guard->recomputeSizing(); // the new funds follow when the account figures reload
        },
        [guard] {
            guard->finishOrder();
            guard->recomputeSizing();
        });
    // If the order was not sent, the flag is released here, or no further order could be placed.
    if (!sent)
        m_inFlight = false;
}

void TradeNewFormLogic::confirmAlgo()
{
    if (m_inFlight || !m_draft)
        return;
    const Draft d = *m_draft;
    m_draft.reset();
    // Must keep the order of the form's condition list, since one index picks from both. Index 1,
    // for example, sends ">=", and an index out of range falls back to ">".
    static const QStringList triggers { QStringLiteral(">"), QStringLiteral(">="),
                                        QStringLiteral("<"), QStringLiteral("<=") };
    AlgoOrderModel model;
    model.algoType = d.typeIndex;
    model.name = QString::number(d.stock->id);
    model.startTime = d.startTime;
    model.endTime = d.endTime;
    // Sent counting from 1: a typed price is type 1 and a market price type 2. For the latter the
    // price field carries "1" or "2", the level chosen, instead of an amount.
    model.priceType = d.priceIndex + 1;
    model.price = d.priceIndex == 0
        ? d.price
        : (d.marketIndex == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    model.num = d.quantity;
    model.tradeType = direction();
    if (d.typeIndex == 3) {
        model.trigger = triggers.value(d.conditionIndex, triggers.first());
        model.triggerPrice = d.triggerPrice;
    }

    // Set before the request, so a confirmation that comes before the answer is turned away by the
    // check at the top.
    m_inFlight = true;
    showLoading();
    QPointer<TradeNewFormLogic> guard(this);
    TradeOrderApi::algoOrderTrade(model, [guard](const ChangeOutcome &outcome) {
        // Comes before the guard is tested: the loading layer covers the application and has to go
        // even if the form no longer exists.
        dismissLoading();
        // A refusal is certain, so the inputs are kept for another try and the list needs no
        // reload.
        if (outcome.isRefused()) {
            toast(outcome.message());
            if (guard)
                guard->finishOrder();
            return;
        }
        // Filed, or perhaps filed: the form is emptied as after a success, so nothing that
        // follows can send this order again; the algorithmic list reloads to show what the
        // server holds.
        toast(outcome.isDone() ? tr_("算法单提交成功！") : outcome.message());
        if (guard) {
            guard->finishOrder();
            guard->cleanData();
            // Runs only when the order is known to be filed. It reads the form's instrument after
            // cleanData(), so that method has to leave stockInfo in place, as the buy side's does.
            if (outcome.isDone())
                guard->addStockOptional();
        }
        // Fired even when the form is gone, because the list showing the orders is separate from
        // it.
        eventbus().fire(EventAlgoListRefresh {});
    });
}

void TradeNewFormLogic::addStockOptional(bool withLoading)
{
    LimitOrderRoad::addStockOptional(form().stockInfo, withLoading);
}

// --- keys and inputs -----------------------------------------------------------------------

void TradeNewFormLogic::onKey(const EventKeyBoard &event)
{
    // Only a key meant for this form: pressed (not repeated), with the focus inside the form
    // and no dialog, pop-up or loading layer over the window.
    if (!event.isKeyDown() || event.autoRepeat || event.layerUp)
        return;
    // Several forms can listen to the same key event; the focus decides which of them acts on it.
    if (!form().pageFocusNode.contains(event.focus.data()))
        return;
    // The one pop-up a key may pass: the code field's own suggestion card.
    if (event.popupUp && !form().codeFocusNode.contains(event.focus.data()))
        return;
    switch (event.key) {
    case Qt::Key_Tab:
        configureFocus();
        break;
    case Qt::Key_Return:
        enterKeyBoard();
        break;
    case Qt::Key_Down:
        keyBoardDown();
        break;
    case Qt::Key_Up:
        keyBoardUp();
        break;
    default:
        break;
    }
}

void TradeNewFormLogic::keyBoardUp()
{
    // Arrows act on the quantity or the price, whichever holds the focus; elsewhere in the form
    // they do nothing.
    if (form().numFocusNode.hasFocus())
        numberPlusOrReduce(true);
    else if (form().priceFocusNode.hasFocus())
        pricePlusOrReduce(true);
}

void TradeNewFormLogic::keyBoardDown()
{
    if (form().numFocusNode.hasFocus())
        numberPlusOrReduce(false);
    else if (form().priceFocusNode.hasFocus())
        pricePlusOrReduce(false);
}

void TradeNewFormLogic::enterKeyBoard()
{
    TradeNewFormState &s = form();
    if (s.codeFocusNode.hasFocus()) {
        if (auto *overlay = kit::Overlay::instance())
            overlay->closePopup(); // the suggestion card
        // Enter takes the first suggestion, as if it had been clicked. With an empty list nothing
        // is chosen.
        if (!s.searchList.isEmpty())
            getStockData(s.searchList.first());
    } else {
        placeOrder();
    }
    // Returns to the start of the Tab order, after a choice as well as after an order.
    s.typeFocusNode.requestFocus();
}

// Moves the focus one step round the form: type, code, then trigger, price or quantity depending
// on the order, then the quantity and the four part buttons. A Tab on the last button places the
// order and goes back to the type. With the focus on none of these parts nothing happens.
void TradeNewFormLogic::configureFocus()
{
    TradeNewFormState &s = form();
    if (s.typeFocusNode.hasFocus()) {
        s.codeFocusNode.requestFocus();
    } else if (s.codeFocusNode.hasFocus()) {
        // A trigger order goes to its trigger first and from there to the price. A market price
        // has nothing to type, so the price field is skipped.
        if (s.typeIndex == 3)
            s.triggerFocusNode.requestFocus();
        else if (s.priceIndex == 1)
            s.numFocusNode.requestFocus();
        else
            s.priceFocusNode.requestFocus();
    } else if (s.triggerFocusNode.hasFocus()) {
        s.priceFocusNode.requestFocus();
    } else if (s.priceFocusNode.hasFocus()) {
        s.numFocusNode.requestFocus();
    } else if (s.numFocusNode.hasFocus()) {
        s.partFocusNodes[0].requestFocus();
        // Reaching a part button also applies it: leaving the quantity with Tab replaces the typed
        // number by the share of the first button.
        switchPartIndex(0);
    } else if (s.partFocusNodes[3].hasFocus()) {
        placeOrder();
        s.typeFocusNode.requestFocus();
    } else {
        // Stops at the third button, because the last has its own branch above; i + 1 therefore
        // stays within the four nodes.
        for (int i = 0; i < 3; ++i) {
            if (s.partFocusNodes[i].hasFocus()) {
                s.partFocusNodes[i + 1].requestFocus();
                switchPartIndex(i + 1);
                return;
            }
        }
    }
}

void TradeNewFormLogic::configureClickFocus(int index)
{
    // Ignores an index outside the four buttons. Moving the focus to the clicked one lets Tab go
    // on from there.
    if (index >= 0 && index < 4)
        form().partFocusNodes[index].requestFocus();
}

void TradeNewFormLogic::pricePlusOrReduce(bool up)
{
    // The side changes the price text itself; the order is sized again only when it returns true.
    if (stepPrice(up))
        recomputeSizing();
}

void TradeNewFormLogic::numberPlusOrReduce(bool up)
{
    if (stepNumber(up))
        recomputeSizing();
}

void TradeNewFormLogic::numberChange(const QString &text)
{
    // The commas are taken out and set afresh at each change, so "12,3456", left by typing one
    // more digit, is regrouped from 123456. Empty text stays empty and is not formatted.
    const QString digits = QString(text).remove(QLatin1Char(','));
    form().tradeNumVC.setText(digits.isEmpty() ? QString() : AppTool::formatMoney(digits));
    recomputeSizing();
}

void TradeNewFormLogic::codeAndNameChange()
{
    // The typed text no longer names the chosen instrument. stockInfo itself stays until another
    // one is picked.
    form().isSelectStock = false;
    update();
}

void TradeNewFormLogic::openPopup(FormFocusNode &anchor, const QStringList &items, int height,
                                  int width, std::function<void(int)> choose)
{
    // The attached widget gives the list its position; a part that no view has attached opens
    // nothing.
    auto *widget = qobject_cast<QWidget *>(anchor.target());
    if (!widget)
        return;
    QPointer<TradeNewFormLogic> guard(this);
    auto *list = new AlgoSelectPop(items, [guard, choose](int index) {
        if (!guard)
            return;
        // `choose` captures the controller without a guard of its own, so it may run only after
        // the check above. The redraw follows once the new index is stored.
        choose(index);
        PopToastManager::instance()->dissmiss();
        guard->update();
    });
    const QPoint at = PopToastManager::anchorOf(widget);
    PopToastManager::instance()->buildUI(list, widget, at.x(), at.y(), height, 100, 26, width);
}

void TradeNewFormLogic::selectTradeType()
{
    // With algorithmic orders off there is no type to choose.
    if (!form().isAlgorithm)
        return;
    openPopup(typeKey, form().typeList, 120, 200, [this](int i) { chooseTradeType(i); });
}

void TradeNewFormLogic::chooseTradeType(int index)
{
    TradeNewFormState &s = form();
    s.typeIndex = index;
    // Choices made for the former type do not carry over: price, market and condition return to
    // their first entries, and the time window to the market's default.
    s.priceIndex = 0;
    s.marketIndex = 0;
    s.conditionIndex = 0;
    initStartAndEndTime(s.stockInfo ? s.stockInfo->type : 3);
    QPointer<TradeNewFormLogic> guard(this);
    // The timing figures arrive later and redraw nothing; openConfirmation() reads them when it
    // works out the sub-orders.
    TradeOrderApi::queryAlgoTimeConfigure([guard](const RespAlgoTimeConfigure &reply) {
        if (guard)
            guard->form().algoTimeInfo = reply.data;
    });
    update();
}

void TradeNewFormLogic::selectPriceType()
{
    openPopup(priceTypeKey, form().priceList, 60, 200, [this](int i) { form().priceIndex = i; });
}

void TradeNewFormLogic::selectMarketType()
{
    openPopup(marketKey, form().marketList, 60, 200, [this](int i) { form().marketIndex = i; });
}

void TradeNewFormLogic::selectConditionType()
{
    openPopup(conditionKey, form().conditionList, 120, 100,
              [this](int i) { form().conditionIndex = i; });
}

void TradeNewFormLogic::showTime(int which)
{
    // 1 edits the end of the window and another value its start; setTime() follows the same rule.
    const QString &edited = which == 1 ? form().endTime : form().startTime;
    const QTime initial = AlgoTool::parse(edited).time();
    QPointer<TradeNewFormLogic> guard(this);
    FormTimePicker::show(initial, [guard, which](QTime chosen) {
        if (guard)
            guard->setTime(which, chosen.hour(), chosen.minute());
    });
}

void TradeNewFormLogic::setTime(int which, int hour, int minute)
{
    // The picker gives only hour and minute. The date is the current day and the seconds are 0,
    // whatever the former text held.
    const QString text
        = AlgoTool().dateString(QDateTime(kit::Clock::now().date(), QTime(hour, minute)));
    if (which == 1)
        form().endTime = text;
    else
        form().startTime = text;
    update();
}
