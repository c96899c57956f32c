/*
 * Runs a quick-order form from choosing an instrument to the answer to its order. getStockData
 * puts the store's shared object into the form, then a snapshot and the trading rules are
 * requested side by side; quotes later write into that same object. An order passes placeOrder,
 * openConfirmation and confirmLimit, and the flags and the draft keep a second one from starting
 * on the way. Replies come later, so the loading callbacks first check that the controller still
 * exists and that the instrument is still the chosen one.
 */
#include "pages/trade/quick_new/quick_new_form_logic.h"

#include <QDebug>
#include <QWidget>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/market/quote_row.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/order_trade/trade_deal/limit_order_road.h"
#include "pages/trade/order_trade/trade_deal/trade_confirm.h"
#include "pages/trade/quick_new_trade_logic.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "services/api/market_api.h"
#include "services/api/trade_order_api.h"
#include "services/bean/quote_bounds.h"
#include "services/bean/record_codec.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/translate.h"

namespace {

using kit::toast;

} // namespace

QuickNewFormLogic::QuickNewFormLogic(QObject *parent)
    : kit::Logic(parent)
{ }

double QuickNewFormLogic::numberOf(const QString &text)
{
    // "1,250" is read as 1250; a text that does not parse gives 0, so callers cannot tell it from
    // a typed 0.
    return AppTool::parseNumber(QString(text).remove(QLatin1Char(','))).value_or(0);
}

void QuickNewFormLogic::onInit()
{
    initUserInfo();
    listen<EventMarket>(eventbus(), [this](const EventMarket &event) {
        if (event.info)
            handleMarket(*event.info);
    });
    listen<EventKeyBoard>(eventbus(), [this](const EventKeyBoard &event) { onKey(event); });
    // A position refresh reloads the rules, which also makes the side work out its figures again.
    // Without an instrument getMinChange returns at once.
    listen<EventPositionRefreshRate>(eventbus(),
                                     [this](const EventPositionRefreshRate &) { getMinChange(); });
}

void QuickNewFormLogic::onReady()
{
    auto *dialog = kit::Registry::instance().find<QuickNewTradeLogic>();
    if (!dialog)
        return;
    // Must come before the state is read: stockInfo is looked at only after the dialog has taken
    // its argument.
    dialog->takeArgument();
    if (dialog->state().stockInfo)
        getStockData(dialog->state().stockInfo);
}

void QuickNewFormLogic::onClose()
{
    cancelSubscriptions();
    QuickNewFormState &s = form();
    // The nodes are part of the controller's state, but the widgets belong to the page. Detaching
    // them keeps a node from pointing at a widget of a form that has closed.
    for (FormFocusNode *node : { &s.pageFocusNode, &s.codeFocusNode, &s.numFocusNode,
                                 &s.priceFocusNode, &s.orderFocusNode })
        node->attach(nullptr);
    for (FormFocusNode &node : s.partFocusNodes)
        node.attach(nullptr);
}

// --- the instrument ------------------------------------------------------------------------

void QuickNewFormLogic::initUserInfo()
{
    // Where the user is needed, the account is read only after onUserRead has run; the other side
    // goes straight to the account.
    if (!readsUser()) {
        readAccount();
        return;
    }
    DBManager::onGui(DBManager::getInstance()->getUser(), this, [this](const DBUser &user) {
        onUserRead(user);
        readAccount();
    });
}

void QuickNewFormLogic::readAccount()
{
    DBManager::onGui(DBManager::getInstance()->getTradeAccount(DBManager::kSecuritiesAccount), this,
                     [this](const DBUserTradeAccount &account) {
                         form().accountNo = account.accountNo.value_or(QString());
                         update();
                     });
}

void QuickNewFormLogic::getStockData(const std::shared_ptr<StockInfo> &info)
{
    if (!info)
        return;
    // The caller's object only supplies the innerCode. The form works with the store's own object,
    // so the pointer comparisons in the callbacks identify an instrument and quote updates reach
    // one shared record.
    auto *splash = kit::Registry::instance().find<SplashLogic>();
    const std::shared_ptr<StockInfo> stock
        = splash ? splash->state().stockListMaps.value(info->innerCode) : nullptr;
    // An instrument the store does not know leaves the present one in place, with its rules and
    // price.
    if (!stock)
        return;
    QuickNewFormState &s = form();
    if (s.stockInfo != stock) {
        // Nothing of the previous instrument may size, price or check an order of this one.
        s.changeModel.reset();
        s.tradePriceVC.clear();
        s.stockInfo = stock;
    }
    // Also runs when the same instrument is chosen again: its price and rules stay, but both are
    // requested anew.
    getStockTick(stock->innerCode);
}

void QuickNewFormLogic::getStockTick(const QString &innerCode)
{
    // Reads the instrument from the form, so stockInfo has to be set before. The rules and the
    // snapshot below do not wait for each other and may arrive in either order.
    getMinChange();
    const std::shared_ptr<StockInfo> stock = form().stockInfo;
    if (!stock)
        return;
    QPointer<QuickNewFormLogic> guard(this);
    MarketApi::getStockTick(
        innerCode, StockInfo::businTypeOf(stock->type),
        [guard, stock](const RespStockTick &reply) {
            if (!guard || guard->form().stockInfo != stock)
                return; // a late reply of an instrument no longer chosen
            // Writes into the shared record itself, so the update that follows is enough to show
            // the new figures.
            LimitOrderRoad::applyTick(*stock, reply);
            guard->update();
        },
        [guard, stock](const BaseResponse &reply) {
            if (guard && guard->form().stockInfo == stock)
                toast(reply.msg);
        },
        true);
}

void QuickNewFormLogic::getMinChange()
{
    const std::shared_ptr<StockInfo> stock = form().stockInfo;
    if (!stock)
        return; // no instrument: nothing to reload
    // Before the request, not after: an answer that came at once would otherwise have its figures
    // wiped by the reset.
    resetBeforeRules();
    QPointer<QuickNewFormLogic> guard(this);
    TradeOrderApi::getMinChange(
        ReqMinChange { QString::number(stock->id) },
        [guard, stock](const MinChangeModel &rules) {
            if (!guard || guard->form().stockInfo != stock)
                return;
            // Stored first, since applyRules reads the rules out of the form.
            guard->form().changeModel = rules;
            guard->applyRules();
        },
        [guard, stock](const QString &message) {
            if (guard && guard->form().stockInfo == stock)
                guard->rulesRefused(message);
        });
}

void QuickNewFormLogic::rulesRefused(const QString &reason)
{
    QuickNewFormState &s = form();
    toast(tr_("交易规则获取失败") + QStringLiteral("：") + reason);
    if (s.changeModel) {
        // A reload of rules already held: the form keeps them and sizes orders with them.
        rulesKept();
        return;
    }
    // No order can be sized or checked without the instrument's rules: the form goes back to
    // "no instrument chosen" rather than showing a book without a name, price or count.
    cleanData();
    s.stockInfo.reset();
    s.stockCodeVC.clear();
    s.isSelectStock = false;
    update();
}

void QuickNewFormLogic::configureStockInfo(const std::shared_ptr<StockInfo> &info)
{
    if (!info)
        return;
    QuickNewFormState &s = form();
    // Gives 2 decimals when type is 3 and stockType is not 6, otherwise 3; a missing stockType
    // counts as 0. It is set before the price below, which is written with this many decimals.
    s.digitInt = info->stockType.value_or(0) == 6 ? 3 : (info->type == 3 ? 2 : 3);
    // A last price that is no trade level is not offered as an order price; the field then keeps
    // what it holds.
    if (quote_bounds::isTradeLevel(info->lastPrice))
        s.tradePriceVC.setText(AppTool::toFixed(info->lastPrice, s.digitInt));
    s.stockCodeVC.setText(info->name);
    s.isSelectStock = true;
    s.codeFocusNode.unfocus();
    update();
}

void QuickNewFormLogic::handleMarket(const YsHqInfo &quote)
{
    const std::shared_ptr<StockInfo> stock = form().stockInfo;
    // The event carries quotes of other instruments too; only the one in the form is taken,
    // matched by innerCode.
    if (!stock || QString::fromStdString(quote.contractno1()) != stock->innerCode)
        return;
    QuoteRow::applyOrderFigures(*stock, quote);
    update();
}

// --- placing an order ----------------------------------------------------------------------

void QuickNewFormLogic::placeOrder()
{
    // One order at a time: nothing starts while the account is read, a confirmation is open
    // or an order awaits its answer.
    if (m_inFlight || m_checking || m_confirm)
        return;
    // The login state is read asynchronously. This flag covers the gap until the answer, when no
    // confirmation is open yet and a second press would otherwise start a second order.
    m_checking = true;
    QPointer<QuickNewFormLogic> guard(this);
    DBManager::onGui(DBManager::getInstance()->isStockLogin(), this, [guard](bool loggedIn) {
        guard->m_checking = false;
        if (!loggedIn) {
            toast(tr_("登录交易账户后查看详情"));
            return;
        }
        guard->openConfirmation();
    });
}

QString QuickNewFormLogic::getEndPopPrice() const
{
    const QuickNewFormState &s = form();
    // An unreadable price counts as 0, and so does a quantity that is not of the Number kind, so
    // the amount text can be made from half-filled fields.
    const double p = AppTool::stringToDouble(s.tradePriceVC.text(), s.digitInt).value_or(0);
    const OrderFormState::Quantity q = s.quantity();
    return LimitOrderRoad::amountText(p, q.kind == OrderFormState::Quantity::Number ? q.value : 0,
                                      s.digitInt, s.currency, s.exchangeRate);
}

void QuickNewFormLogic::openConfirmation()
{
    // The side's own checks come first; when they refuse, no draft is made and no confirmation
    // opens.
    if (!orderJudge())
        return;
    QuickNewFormState &s = form();
    if (!s.stockInfo)
        return; // rules without an instrument: nothing to order
    // The draft freezes what the user is asked to confirm. Edits or quotes that reach the form
    // while the confirmation is open do not change the order sent.
    Draft d;
    d.stock = s.stockInfo;
    // The field shows "1,000" but the order carries "1000".
    d.quantity = s.tradeNumVC.text().remove(QLatin1Char(','));
    d.price = s.tradePriceVC.text();
    d.digitInt = s.digitInt;
    TradeOrderModel model;
    // The confirmation takes its lines from a general model, whose fields serve as slots here: id
    // holds the name, bankUser the code, bankAccount the price, bankName the quantity and
    // swiftCode the amount.
    model.id = d.stock->name;
    model.bankUser = d.stock->code;
    model.bankAccount = d.price;
    model.bankName = tr_("%1股").arg(confirmQuantity(d.quantity));
    model.swiftCode = getEndPopPrice();
    const bool buy = direction() == 1;
    const QString side = QStringLiteral("（") + tr_(buy ? "买" : "卖") + QStringLiteral("）");
    // Stored before the confirmation is shown, as confirmLimit does nothing without a draft.
    m_draft = d;
    QPointer<QuickNewFormLogic> guard(this);
    m_confirm = TradeConfirm::show(
        model, side, QColor(buy ? TradeColorTool::kBuy : TradeColorTool::kSell), [guard] {
            if (guard)
                guard->confirmLimit();
        });
}

void QuickNewFormLogic::confirmLimit()
{
    if (m_inFlight || !m_draft)
        return;
    const Draft d = *m_draft;
    // The draft is used up at once, so a second confirm from the same dialog finds none and sends
    // nothing.
    m_draft.reset();
    if (m_confirm)
        kit::Overlay::dismiss(m_confirm);
    QPointer<QuickNewFormLogic> guard(this);
    // Set before sending: a socket that is down reports its failure at once.
    m_inFlight = true;
    const bool sent = LimitOrderRoad::send(
        { d.stock, d.quantity, d.price, d.digitInt, direction() }, this,
        [guard](bool accepted) {
            guard->m_inFlight = false;
            // Only an accepted order empties the form. After a refusal the entries stay, so the
            // user can correct them and try again.
            if (accepted)
                guard->cleanData();
            guard->recomputeAmount(); // the new funds follow when the account figures reload
        },
        [guard] {
            guard->m_inFlight = false;
            guard->recomputeAmount();
        });
    // Covers a send that returns false: without it the flag would stay set and block the orders
    // that follow.
    if (!sent)
        m_inFlight = false;
}

void QuickNewFormLogic::addStockOptional()
{
    LimitOrderRoad::addStockOptional(form().stockInfo, false);
}

// --- keys and inputs -----------------------------------------------------------------------

void QuickNewFormLogic::onKey(const EventKeyBoard &event)
{
    // Only a key meant for this form: pressed (not repeated), with the focus inside the form
    // when it came, the quick-order panel itself the top dialog and no loading layer.
    if (!event.isKeyDown() || event.autoRepeat)
        return;
    const QuickNewFormState &s = form();
    // The focus recorded with the event counts, not the present one, which may have moved since
    // the key was pressed.
    if (!s.pageFocusNode.contains(event.focus.data()))
        return;
    auto *formWidget = qobject_cast<QWidget *>(s.pageFocusNode.target());
    QWidget *top = event.topDialog.data();
    if (!top || !formWidget || !top->isAncestorOf(formWidget) || event.loading)
        return;
    // The one pop-up a key may pass: the code field's own suggestion card.
    if (event.popupUp && !s.codeFocusNode.contains(event.focus.data()))
        return;
    switch (event.key) {
    case Qt::Key_Tab:
        configureFocus();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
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

void QuickNewFormLogic::keyBoardUp()
{
    // The arrow keys step the field that has the focus, count or price. With the focus elsewhere
    // they do nothing.
    if (form().numFocusNode.hasFocus())
        numberPlusOrReduce(true);
    else if (form().priceFocusNode.hasFocus())
        pricePlusOrReduce(true);
}

void QuickNewFormLogic::keyBoardDown()
{
    if (form().numFocusNode.hasFocus())
        numberPlusOrReduce(false);
    else if (form().priceFocusNode.hasFocus())
        pricePlusOrReduce(false);
}

void QuickNewFormLogic::enterKeyBoard()
{
    QuickNewFormState &s = form();
    if (s.codeFocusNode.hasFocus()) {
        if (auto *overlay = kit::Overlay::instance())
            overlay->closePopup(); // the suggestion card
        // Enter in the code field takes the first suggestion, from the list the page's searchBlock
        // stored. An empty list loads nothing.
        if (!s.searchList.isEmpty())
            getStockData(s.searchList.first());
    } else {
        placeOrder();
    }
    // In both cases the focus goes to the page. After a suggestion was taken, the next Enter
    // therefore places an order instead of choosing again.
    s.pageFocusNode.requestFocus();
}

void QuickNewFormLogic::configureFocus()
{
    // Tab goes from code to price to count and through the four parts. Reaching a part also
    // chooses it, so the quantity changes with every step along them.
    QuickNewFormState &s = form();
    if (s.codeFocusNode.hasFocus()) {
        s.priceFocusNode.requestFocus();
    } else if (s.priceFocusNode.hasFocus()) {
        s.numFocusNode.requestFocus();
    } else if (s.numFocusNode.hasFocus()) {
        s.partFocusNodes[0].requestFocus();
        switchPartIndex(0);
    } else if (s.partFocusNodes[3].hasFocus()) {
        // Tab on the last part acts like the order button; the confirmation still stands between
        // it and the order.
        placeOrder();
        s.pageFocusNode.requestFocus();
    } else {
        for (int i = 0; i < 3; ++i) {
            if (s.partFocusNodes[i].hasFocus()) {
                s.partFocusNodes[i + 1].requestFocus();
                switchPartIndex(i + 1);
                // Needed because the focus has just moved to part i + 1: a loop that went on would
                // find it there and run through to the last part in one key press.
                return;
            }
        }
    }
}

void QuickNewFormLogic::configureClickFocus(int index)
{
    // An index outside 0 to 3, such as the -1 of "no part chosen", moves no focus.
    if (index >= 0 && index < 4)
        form().partFocusNodes[index].requestFocus();
}

void QuickNewFormLogic::pricePlusOrReduce(bool up)
{
    // The side's step reports whether it went through; a refused one leaves the amounts as they
    // are.
    if (stepPrice(up))
        recomputeAmount();
}

void QuickNewFormLogic::numberPlusOrReduce(bool up)
{
    if (stepNumber(up))
        recomputeAmount();
}

void QuickNewFormLogic::numberChange(const QString &text)
{
    const QString digits = QString(text).remove(QLatin1Char(','));
    // The text is stripped and grouped again after an edit. An emptied field stays empty and is
    // not sent through formatMoney.
    form().tradeNumVC.setText(digits.isEmpty() ? QString() : AppTool::formatMoney(digits));
    recomputeAmount();
}

void QuickNewFormLogic::codeAndNameChange()
{
    // Typing in the code field only drops the mark that the text stands for a chosen instrument.
    // stockInfo and its rules are not touched here.
    form().isSelectStock = false;
    update();
}
