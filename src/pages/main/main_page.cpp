#include "pages/main/main_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "kit/key_hook.h"
#include "pages/market/market_page.h"
#include "pages/message/message_page.h"
#include "pages/mine/mine_page.h"
#include "pages/optional/optional_page.h"
#include "pages/stock/stock_page.h"
#include "pages/trade/trade_page.h"

MainPage::MainPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("mainTitleBar"));
    titleBar->setFixedHeight(38);
    column->addWidget(titleBar);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildRail());
    m_pageView = new QStackedWidget(this);
    m_pageView->setObjectName(QStringLiteral("mainPageView"));
    // The six pages, in page-view order; each registers its own controller.
    m_pageView->addWidget(new MarketPage);
    m_pageView->addWidget(new OptionalPage);
    m_pageView->addWidget(new StockPage);
    m_pageView->addWidget(new TradePage);
    m_pageView->addWidget(new MinePage);
    m_pageView->addWidget(new MessagePage);
    row->addWidget(m_pageView, 1);
    column->addLayout(row, 1);
    column->addWidget(buildBottomBar());

    MainLogic *logic = m_logic.get();
    connect(logic, &MainLogic::pageRequested, m_pageView, &QStackedWidget::setCurrentIndex);
    logic->bind(QStringLiteral("rail"), this, [this] { redrawRail(); });
    logic->bind(QStringLiteral("network"), this, [this] { redrawNetwork(); });
    redrawRail();
    redrawNetwork();
}

MainPage::~MainPage()
{
    // The pages look the main controller up while they close: remove them first.
    delete m_pageView;
}

QWidget *MainPage::buildRail()
{
    auto *rail = new QWidget(this);
    rail->setObjectName(QStringLiteral("mainRail"));
    rail->setMinimumWidth(50);
    auto *layout = new QVBoxLayout(rail);
    layout->setContentsMargins(0, 10, 0, 20);
    const char *titles[] = { "行情", "自选", "个股", "交易", "我的" };
    for (int i = 0; i < 5; ++i) {
        auto *button = new QToolButton(rail);
        button->setText(QString::fromUtf8(titles[i]));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setObjectName(QStringLiteral("railItem%1").arg(i));
        connect(button, &QToolButton::clicked, this, [this, i] { m_logic->switchTap(i); });
        layout->addWidget(button);
        m_railButtons.append(button);
    }
    layout->addStretch(1);
    return rail;
}

QWidget *MainPage::buildBottomBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("mainBottomBar"));
    bar->setFixedHeight(30);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    m_networkLabel = new QLabel(bar);
    m_networkLabel->setObjectName(QStringLiteral("networkButton"));
    m_networkLabel->setMinimumWidth(96);
    layout->addWidget(m_networkLabel);
    return bar;
}

void MainPage::redrawRail()
{
    for (int i = 0; i < m_railButtons.size(); ++i)
        m_railButtons[i]->setChecked(i == m_logic->state().selectedIndex);
}

void MainPage::redrawNetwork()
{
    m_networkLabel->setText(m_logic->state().networkError ? QStringLiteral("网络异常")
                                                          : QStringLiteral("已连接"));
}

void MainPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_keyHook) {
        MainLogic *logic = m_logic.get();
        m_keyHook = new kit::KeyHook(window(), [logic](const QKeyEvent &e) { logic->onKey(e); }, this);
    }
}
