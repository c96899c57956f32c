/*
 * Assembles the account panel from replaceable parts and keeps it in step with the main window's
 * session state. The constructor lays out empty placeholders, binds to the announcements of
 * MainLogic and lets WidgetRefresh trigger the first rebuild(). From then on redrawAccount()
 * compares a key per part with the stored one and swaps the parts whose key differs through
 * replace(), while redrawAssets() updates figures in place. Presses travel from the parts through
 * guarded callbacks to MyAccountLogic, whose dialogRequested signal comes back to openDialog().
 */
#include "kit/drag_scroll.h"
#include "pages/mine/my_account_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "dialog/mine/exchange_page.h"
#include "dialog/mine/my_transfer_page.h"
#include "dialog/mine/statement/mine_statement_page.h"
#include "dialog/mine/today_rate_page.h"
#include "dialog/trade/qx_trade_golden_page.h"
#include "dialog/trade/trade_with_drop_page.h"
#include "pages/main/main_logic.h"
#include "pages/mine/fund_page.h"
#include "pages/mine/my_account_for_page.h"
#include "pages/mine/my_operation_page.h"
#include "pages/mine/my_refresh_page.h"
#include "pages/mine/my_title_show_page.h"
#include "pages/splash/splash_state.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/image_loader.h"
#include "widgets/widget_refresh.h"

namespace {

// The review notice: a full-width line; a press anywhere on it reports.
class ReviewNotice : public QWidget
{
public:
    explicit ReviewNotice(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("reviewNotice"));
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(20, 4, 20, 4);
        row->setSpacing(4);
        auto *text = new QLabel(tr_("完成信息确认，点击此处可重新进行资料更新"), this);
        text->setObjectName(QStringLiteral("reviewText"));
        text->setStyleSheet(QStringLiteral("color:%1;font-size:12px;")
                                .arg(QColor::fromRgba(MyAccountPage::kNotice).name()));
        row->addWidget(text);
        auto *arrow = new QLabel(this);
        arrow->setPixmap(ImageLoader::pixmap(QStringLiteral("assets/images/icon_more.png"), 12));
        row->addWidget(arrow);
        row->addStretch(1);
    }

protected:
    // Reports on release, and only if the pointer is still inside, so dragging off the line before
    // letting go cancels. Releases over the text or the arrow arrive here as well, because a plain
    // QLabel leaves mouse events to its parent.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// The state gets a pointer into the main window's logic, taken once here, so the panel reads live
// session data instead of a copy. With no MainLogic registered it stays null, and the redraws fall
// back to defaults such as login type 0.
std::unique_ptr<MyAccountLogic> MyAccountPage::makeLogic()
{
    MyAccountState state;
    if (auto *main = kit::Registry::instance().find<MainLogic>())
        state.mainState = &main->state();
    return std::make_unique<MyAccountLogic>(state);
}

MyAccountPage::MyAccountPage(QWidget *parent)
    : QWidget(parent)
    , m_logic(this, makeLogic())
{
    setObjectName(QStringLiteral("MyAccountPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Header, notice, card and table scroll where the panel is too low for them; the operation
    // bar stays at the foot, always in reach.
    m_scroll = new QScrollArea(this);
    kit::DragScroll::enable(m_scroll);
    m_scroll->setObjectName(QStringLiteral("accountScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("accountBody"));
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // header, notice, gap, user card, asset table
    m_column->addWidget(new QWidget(body));
    // The empty widgets hold layout indexes 0, 1, 3 and 4 until the first build, and the spacing
    // below is index 2. The redraw methods pass these numbers to replace(), so inserting an item
    // here means changing them there.
    m_column->addWidget(new QWidget(body));
    m_column->addSpacing(8);
    m_column->addWidget(new QWidget(body));
    // The table takes the spare height. The stretch belongs to the layout slot and survives
    // replaceWidget(), so setting it on the placeholder is enough.
    m_column->addWidget(new QWidget(body), 1);
    m_scroll->setWidget(body);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which switches the automatic background fill of its widget on.
    body->setAutoFillBackground(false);
    outer->addWidget(m_scroll, 1);
    m_foot = new QVBoxLayout;
    m_foot->setContentsMargins(0, 0, 0, 0);
    m_foot->addWidget(new QWidget(this));
    outer->addLayout(m_foot);
    m_header = nullptr;
    // Event filters run newest first: on a show the account is redrawn before the assets.
    m_assetsRedraw = new kit::ShownRedraw(this, [this] { redrawAssets(); });
    // Both redraw objects have to exist before WidgetRefresh is attached below, because the first
    // rebuild() already calls cancel() on them.
    m_accountRedraw = new kit::ShownRedraw(this, [this] { redrawAccount(); });
    if (auto *main = kit::Registry::instance().find<MainLogic>()) {
        main->bind(QStringLiteral("UserAccount"), this, [this] { m_accountRedraw->request(); });
        main->bind(QStringLiteral("UnitAsset"), this, [this] { m_assetsRedraw->request(); });
        main->bind(QString(), this, [this] {
            m_accountRedraw->request();
            m_assetsRedraw->request();
        });
    }
    connect(m_logic.get(), &MyAccountLogic::dialogRequested, this, &MyAccountPage::openDialog);
    // Builds the panel now, and again with the colours and texts of a new theme or language.
    WidgetRefresh::attach(this, [this] { rebuild(); });
}

// An empty key never equals a computed one: the header and notice keys are "0" or "1", and the
// other two contain separators. Clearing them therefore forces redrawAccount() to replace all four
// keyed parts. The asset table has no key and is built anew directly.
void MyAccountPage::rebuild()
{
    m_headerKey.clear();
    m_noticeKey.clear();
    m_cardKey.clear();
    m_operationsKey.clear();
    redrawAccount();
    buildAssets();
}

const MainState *MyAccountPage::mainState() const { return m_logic->state().mainState; }

// Looks the main window up on each call so that the current exchange rates are used; an empty rate
// map stands in when there is none.
double MyAccountPage::principal() const
{
    static const RateMap none;
    auto *main = kit::Registry::instance().find<MainLogic>();
    return MyAccountForPage::getCurrentBJ(mainState(), main ? main->splashState().rateMaps : none);
}

// Puts fresh in the place of old, or of whatever widget sits at index while old is still null, as
// on the first build. The layout reparents fresh and hands back the item of the replaced widget,
// which has to be deleted along with the widget itself. Deleting it also clears any QPointer to
// it, so the caller must store fresh afterwards. The stretch counts only when nothing was there to
// replace.
void MyAccountPage::replace(QBoxLayout *layout, QWidget *old, QWidget *fresh, int index,
                            int stretch)
{
    QLayoutItem *item = layout->itemAt(index);
    QWidget *current = old ? old : (item ? item->widget() : nullptr);
    if (current) {
        delete layout->replaceWidget(current, fresh);
        delete current;
    } else {
        layout->insertWidget(index, fresh, stretch);
    }
}

void MyAccountPage::redrawAccount()
{
    // This draw covers any request still pending, so that one is withdrawn.
    m_accountRedraw->cancel();
    const MainState *main = mainState();
    const int loginType = main ? main->loginType : 0;
    QPointer<MyAccountLogic> logic = m_logic.get();
    // Wraps a controller method for the child widgets. They are deleted by the QWidget base
    // destructor, after the members of this class, so the callback checks a QPointer instead of
    // relying on the controller being alive.
    const auto call = [logic](void (MyAccountLogic::*action)()) {
        return [logic, action] {
            if (logic)
                (logic->*action)();
        };
    };
    // The separator character keeps neighbouring fields apart: without it "1","23" and "12","3"
    // would both give "123" and a change could go unnoticed.
    const auto keyOf = [](const QStringList &parts) { return parts.join(QChar(0x1f)); };

    // The header only distinguishes login type 2 from the rest, so a change from 0 to 1 leaves it
    // alone.
    const QString headerKey = keyOf({ QString::number(loginType == 2) });
    if (headerKey != m_headerKey) {
        auto *header = new MyRefreshPage(loginType, call(&MyAccountLogic::refresh), this);
        replace(m_column, m_header, header, 0);
        m_header = header;
        m_headerKey = headerKey;
    }

    // The review notice, unless the user's review state is 0 (a 7-high gap then).
    const bool reviewed = main && main->user && main->user->annualState.value_or(-1) == 0;
    // A missing user or review state counts as -1 and so shows the notice; only an explicit 0
    // gives the gap.
    const QString noticeKey = keyOf({ QString::number(reviewed) });
    if (noticeKey != m_noticeKey) {
        QWidget *notice = nullptr;
        if (reviewed) {
            notice = new QWidget(this);
            notice->setFixedHeight(7);
        } else {
            notice = new ReviewNotice(call(&MyAccountLogic::annualReview), this);
        }
        replace(m_column, m_noticeSlot, notice, 1);
        // The slot remembers whichever widget occupies index 1, gap or notice, so the next
        // replace() finds it. m_notice is set only for a real notice, which is what reviewNotice()
        // promises.
        m_noticeSlot = notice;
        m_notice = reviewed ? nullptr : notice;
        m_noticeKey = noticeKey;
    }

    const std::optional<DBUser> user = main ? main->user : std::nullopt;
    const std::optional<DBUserTradeAccount> account = main ? main->tradeAccount : std::nullopt;
    // Holds what the card is rebuilt for. The principal is left out on purpose of the key: it
    // changes with assets and rates, and setPrincipal() below updates it without a new card.
    const QString cardKey = keyOf({
        QString::number(loginType),
        user ? user->realName.value_or(QString()) : QString(),
        user ? user->male.value_or(QString()) : QString(),
        user && user->userId ? QString::number(*user->userId) : QString(),
        account ? account->accountNo.value_or(QString()) : QString(),
    });
    if (cardKey != m_cardKey) {
        auto *card
            = new MyAccountForPage(main, principal(), call(&MyAccountLogic::openAccount), this);
        replace(m_column, m_card, card, 3);
        m_card = card;
        m_cardKey = cardKey;
    } else if (m_card) {
        m_card->setPrincipal(principal());
    }

    const int organUserType = main ? main->organUserType : 0;
    // The locale belongs to the key because the bar measures its button widths from the translated
    // titles when it is constructed.
    const QString operationsKey
        = keyOf({ QString::number(loginType == 2), QString::number(organUserType),
                  Messages::instance()->currentLocale() });
    if (operationsKey != m_operationsKey) {
        MyOperationPage::Actions actions;
        actions.assetDesc = call(&MyAccountLogic::assetDesc);
        actions.deposit = call(&MyAccountLogic::deposit);
        actions.todayRate = call(&MyAccountLogic::todayRate);
        actions.cash = call(&MyAccountLogic::cash);
        actions.transfer = call(&MyAccountLogic::transfer);
        actions.statement = call(&MyAccountLogic::statement);
        actions.hh = call(&MyAccountLogic::hh);
        auto *operations = new MyOperationPage(loginType, organUserType, actions, this);
        replace(m_foot, m_operations, operations, 0);
        m_operations = operations;
        m_operationsKey = operationsKey;
    }
}

// The card shows the principal too, so it is updated along with the table. Either asset pointer
// may be null, which the table draws as dashes.
void MyAccountPage::redrawAssets()
{
    m_assetsRedraw->cancel();
    const MainState *main = mainState();
    if (m_card)
        m_card->setPrincipal(principal());
    const UnitAssetInfo *hkd = main ? main->hkdUnitAsset.get() : nullptr;
    const UnitAssetInfo *cnh = main ? main->cnhUnitAsset.get() : nullptr;
    if (m_assets)
        m_assets->setAssets(hkd, cnh);
    else
        buildAssets();
}

void MyAccountPage::buildAssets()
{
    m_assetsRedraw->cancel();
    const MainState *main = mainState();
    auto *assets = new MyTitleShowPage(main ? main->hkdUnitAsset.get() : nullptr,
                                       main ? main->cnhUnitAsset.get() : nullptr, this);
    replace(m_column, m_assets, assets, 4, 1);
    m_assets = assets;
}

// m_lastDialog is a QPointer, so it turns null by itself once the dialog is destroyed. Each
// request overwrites the previous one.
void MyAccountPage::openDialog(MyAccountLogic::Dialog dialog)
{
    switch (dialog) {
    case MyAccountLogic::Dialog::AssetDesc:
        m_lastDialog = FundPage::open();
        break;
    case MyAccountLogic::Dialog::TodayRate:
        m_lastDialog = TodayRatePage::open();
        break;
    case MyAccountLogic::Dialog::Exchange:
        m_lastDialog = ExchangePage::open();
        break;
    case MyAccountLogic::Dialog::Deposit:
        m_lastDialog = QxTradeGoldenPage::open();
        break;
    case MyAccountLogic::Dialog::Cash:
        m_lastDialog = TradeWithDropPage::open();
        break;
    case MyAccountLogic::Dialog::Transfer:
        m_lastDialog = MyTransferPage::open();
        break;
    case MyAccountLogic::Dialog::Statement:
        m_lastDialog = MineStatementPage::open();
        break;
    }
}
