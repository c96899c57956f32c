/*
 * Lays the main window out as a column and keeps it in step with the state held by the main
 * controller. Input goes one way: the rail, the index quotes and the order button call the
 * controller. The answer comes back another way: its signals switch the page, open dialogs or
 * resize the window, and the callbacks bound to it copy state into the widgets. Work that needs
 * the top-level window waits until the page is shown, when the key hook and the event filter are
 * put on that window.
 */
#include "pages/main/main_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/key_hook.h"
#include "kit/overlay.h"
#include "kit/window_geometry.h"
#include "pages/main/finance_remind_dialog_page.h"
#include "pages/main/index_bar.h"
#include "pages/main/periodic_review_dialog.h"
#include "pages/main/periodic_review_dialog2.h"
#include "pages/main/side_navigation.h"
#include "pages/main/window_buttons.h"
#include "pages/market/market_page.h"
#include "pages/message/message_page.h"
#include "pages/mine/mine_page.h"
#include "pages/optional/optional_page.h"
#include "pages/setting/setting_dialog.h"
#include "pages/stock/stock_page.h"
#include "pages/trade/quick_new_trade_page.h"
#include "pages/trade/trade_page.h"
#include "utils/common/app_tool.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "widgets/keep_alive_page.h"
#include "widgets/qx_click_image_and_title_btn.h"

namespace {
// A one-pixel divider in the current theme's line colour, read at every paint so a theme
// switch repaints it without a rebuild.
class RailDivider : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QxColorConfig().color10);
    }
};

// Fixes only the thickness, one pixel high or one pixel wide, and leaves the length to the layout
// the divider is put into.
QWidget *line(QWidget *parent, bool horizontal)
{
    auto *w = new RailDivider(parent);
    w->setObjectName(QStringLiteral("divider"));
    if (horizontal)
        w->setFixedHeight(1);
    else
        w->setFixedWidth(1);
    return w;
}
} // namespace

// Every widget that redrawAll() touches has to exist before the call at the end, so new parts of
// the window belong above the connections.
MainPage::MainPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MainPage"));
    setAutoFillBackground(true);
    MainLogic *logic = m_logic.get();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_titleBar = new WindowButtons(logic, this);
    column->addWidget(m_titleBar);
    column->addWidget(line(this, true));

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // A tap only reports its index. The highlight moves when the controller's new state comes back
    // through setItems().
    m_rail = new SideNavigation([logic](int i) { logic->switchTap(i); },
                                [logic] { logic->setting(); }, this);
    row->addWidget(m_rail);
    row->addWidget(line(this, false));
    m_pageView = new QStackedWidget(this);
    m_pageView->setObjectName(QStringLiteral("mainPageView"));
    // The six pages, in page-view order; each registers its own controller.
    for (QWidget *page :
         std::initializer_list<QWidget *> { new MarketPage, new OptionalPage, new StockPage,
                                            new TradePage, new MinePage, new MessagePage })
        m_pageView->addWidget(new KeepAlivePage(page));
    // The stretch of 1 gives the pages all the width that the fixed rail and the divider leave.
    row->addWidget(m_pageView, 1);
    column->addLayout(row, 1);
    column->addWidget(line(this, true));
    column->addWidget(buildBottomBar());

    // The requested number is used directly as the stack index, so the order in which the pages
    // are added above is part of the contract: 0 opens MarketPage, 3 opens TradePage.
    connect(logic, &MainLogic::pageRequested, m_pageView, &QStackedWidget::setCurrentIndex);
    connect(logic, &MainLogic::settingRequested, this, &MainPage::showSettings);
    connect(logic, &MainLogic::quickOrderRequested, this, &MainPage::showQuickOrder);
    connect(logic, &MainLogic::windowSizeChosen, this, &MainPage::applyWindowSize);
    connect(logic, &MainLogic::financeRemindRequested, this,
            [](const QString &expireDate, qint64 applyId) {
                FinanceRemindDialogPage::show(expireDate, applyId);
            });
    // The dialog is remembered so that the done signal can close it. The user may have closed it
    // by then, and the QPointer is null once the dialog is deleted, hence the check below.
    connect(logic, &MainLogic::periodicReviewRequested, this, [this, logic] {
        m_review = PeriodicReviewDialog::show([logic] { logic->oneClickUpdate(); });
    });
    connect(logic, &MainLogic::periodicReviewDone, this, [this] {
        if (m_review)
            m_review->dismiss();
    });
    connect(logic, &MainLogic::periodicReviewRejected, this,
            [](const QString &reason) { PeriodicReviewDialog2::show(reason); });
    // The named ids refresh one part of the window each, so a new quote or a network change need
    // not redraw the rest.
    logic->bind(QStringLiteral("rail"), this, [this, logic] {
        m_rail->setItems(logic->state().itemList, logic->state().selectedIndex);
    });
    logic->bind(QStringLiteral("network"), this, [this] { redrawNetwork(); });
    logic->bind(MainLogic::kIndexBarId, this,
                [this, logic] { m_indexBar->setIndexes(logic->state().indexInfos); });
    logic->bind(QString(), this, [this] { redrawAll(); });
    // The rail has no items until this first fill.
    redrawAll();
}

// Child widgets would otherwise be deleted by the QWidget destructor, which runs after the
// members, m_logic among them, are gone. Deleting the stack here also takes it out of its parent's
// child list, so it is not deleted twice.
MainPage::~MainPage()
{
    // The pages look the main controller up while they close: remove them first.
    delete m_pageView;
}

// Creates the index bar and both buttons from the current state. It runs inside the constructor,
// before the callbacks that use m_indexBar and m_networkButton are bound.
QWidget *MainPage::buildBottomBar()
{
    MainLogic *logic = m_logic.get();
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("mainBottomBar"));
    bar->setFixedHeight(30);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_indexBar = new IndexBar(
        [logic](const std::shared_ptr<StockInfo> &s) { logic->onStockDoubleClick(s); }, bar);
    layout->addWidget(m_indexBar, 1);
    layout->addWidget(line(bar, false));
    const BtnInfo &order = logic->state().orderBtn;
    m_orderButton = new QxClickImageAndTitleBtn(
        order.image, QSize(96, 30), order.title, order.color, [logic] { logic->order(); },
        { 6, 14, 16 }, bar);
    m_orderButton->setObjectName(QStringLiteral("orderButton"));
    layout->addWidget(m_orderButton);
    layout->addWidget(line(bar, false));
    const BtnInfo &network = logic->state().networkStatusBtn();
    // The handler is left empty: this button shows a state and starts nothing.
    m_networkButton = new QxClickImageAndTitleBtn(network.image, QSize(96, 30), network.title,
                                                  network.color, {}, { 6, 14, 16 }, bar);
    m_networkButton->setObjectName(QStringLiteral("networkButton"));
    layout->addWidget(m_networkButton);
    return bar;
}

// Copies the whole state into the widgets again, including colours and translated texts, so it
// serves the first fill as well as later full redraws.
void MainPage::redrawAll()
{
    MainState &state = m_logic->state();
    // The constructor turned on autoFillBackground, which paints with the Window role, so changing
    // that role is what recolours the background.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QxColorConfig().color03);
    setPalette(pal);
    m_rail->setItems(state.itemList, state.selectedIndex);
    m_indexBar->setIndexes(state.indexInfos);
    m_orderButton->setTitle(state.orderBtn.title);
    m_titleBar->redrawMessageButton();
    m_titleBar->retranslate();
    redrawNetwork();
}

// The state picks the button: one of networkError and socketsDown is enough for the error look,
// and both must be false for the connected one.
void MainPage::redrawNetwork()
{
    const BtnInfo &network = m_logic->state().networkStatusBtn();
    m_networkButton->setImage(network.image);
    m_networkButton->setTitle(network.title);
    m_networkButton->setTitleColor(network.color);
}

void MainPage::applyWindowSize(QSizeF size)
{
    // The login window was smaller: the grown window stays on the screen, centred.
    kit::resizeCentred(window(), size.toSize());
    window()->show();
}

// The dialog is created only when there is an overlay to take it, so without one nothing is left
// without an owner.
void MainPage::showSettings()
{
    if (auto *overlay = kit::Overlay::instance())
        overlay->showDialog(new SettingDialog, { true });
}

void MainPage::showQuickOrder()
{
    if (auto *overlay = kit::Overlay::instance())
        overlay->showDialog(new QuickNewTradePage, { false });
}

// window() returns the page itself until the page sits in another widget, so the top-level window
// is looked up here and not in the constructor. A page can be shown many times, and the checks
// keep a second hook or a repeated filter from being added.
void MainPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_keyHook) {
        MainLogic *logic = m_logic.get();
        m_keyHook = new kit::KeyHook(
            window(), [logic](const QKeyEvent &e) { logic->onKey(e); }, this);
    }
    // On the first show the pointer is null and the filter is simply installed. If the page has
    // moved to another window, the old one is released first, provided it still exists.
    if (m_watchedWindow != window()) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
}

// Only watches: the base implementation returns false, so the window still handles each event
// itself.
bool MainPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow) {
        // However the window is closed while the session runs, quick login must not stay refused.
        if (event->type() == QEvent::Close)
            SharedPrefs::set(PrefKeys::isRunning, false);
        // A tap outside the search area takes the keyboard focus from the search field.
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPointF pos = mouse->position();
            const int w = m_watchedWindow->width();
            // The search area is measured from the right edge and so follows the window's width.
            // In a window 1280 wide it spans x from 870 to 1090 and y down to 35.
            const bool inSearch = pos.x() >= w - 410 && pos.x() <= w - 190 && pos.y() <= 35;
            if (!inSearch && m_titleBar->searchField()->hasFocus())
                m_titleBar->searchField()->clearFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}
