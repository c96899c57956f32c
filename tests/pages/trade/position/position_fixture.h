#pragma once
// A logged-in session against the in-process test peer, with the trading socket connected to
// the peer's trading server, which books what it accepts in the account as the running peer
// does and follows each accepted order with its pushes. The main window's controller loads
// the positions; the positions tab is shown in a window with an overlay.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/splash/splash_state.h"
#include "pages/trade/position/trade_position_page.h"
#include "pages/trade/position/trade_position_table_model.h"
#include "widgets/qx_icon_button.h"
#include "widgets/raised_button.h"
#include "peer_session.h"
#include "peer_session_end.h"
#include "position_modes.h"
#include "services/api/login_api.h"
#include "services/api/market_api.h"
#include "services/bean/stock_info.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "state_a.h"
#include "state_b.h"
#include "test_support.h"
#include "trade_booking.h"
#include "trade_server.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/messages.h"

class PositionFixture : public ::testing::Test
{
protected:
    static inline const QString kDemo = QStringLiteral("demo@quorvex.test");
    static inline const QString kPositions
        = QStringLiteral("FinanceAppAPI/stock/queryStockHolding");
    static inline const QString kRules = QStringLiteral("FinanceAppAPI/trade/queryMinChange");
    static inline const QString kAddWatch
        = QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity");

    void SetUp() override
    {
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        ASSERT_TRUE(testsupport::startPeerSession(m_dir, m_peer));
        ServicesConfig::setFinanceApiBaseUrl(m_peer.httpBaseUrl());
        ServicesConfig::setQuoteDataApiBaseUrl(m_peer.httpBaseUrl());
        DeploymentSettings::install(m_peer.deployment());
        m_trade = m_peer.adopt(new TradeServer);
        ASSERT_TRUE(m_trade->listen());
        // As the running peer: accepted orders are booked, pushes follow them.
        m_trade->pushesAfterOrder = true;
        m_trade->accepted = [this](quint8 type, const QByteArray &payload, qint64 orderId) {
            peer::bookTrade(m_peer.state<peer::StateA>(), m_peer.state<peer::StateB>(), type,
                            payload, orderId);
        };
        m_window.resize(1200, 600);
        m_overlay = std::make_unique<kit::Overlay>(&m_window);
        QObject::connect(m_overlay.get(), &kit::Overlay::toastShown,
                         [this](const QString &text) { m_toasts << text; });
        fillStore();
    }

    void TearDown() override
    {
        SocketManager::instance()->endSession();
        m_page.reset();
        kit::Registry::instance().clear();
        testsupport::drainEvents();
        m_overlay.reset();
        AppTool::setAccountStateSource({});
        AppTool::setInstrumentLookup({});
        testsupport::endPeerSession();
    }

    void fillStore()
    {
        bool stocks = false, rates = false;
        MarketApi::getStockIndex([&](const RespStockIndex &reply) {
            m_store.fileStocks(reply);
            stocks = true;
        });
        MarketApi::queryRate([&](const RespRate &reply) {
            m_store.fileRates(reply);
            rates = true;
        });
        ASSERT_TRUE(testsupport::waitUntil([&] { return stocks && rates; }));
        // Price decimals follow the filed instruments, as the start-up controller sets it.
        AppTool::setInstrumentLookup(
            [this](const QString &innerCode) -> std::optional<AppTool::InstrumentKind> {
                const std::shared_ptr<StockInfo> *stock = m_store.stockListMaps.find(innerCode);
                if (!stock || !*stock)
                    return std::nullopt;
                return AppTool::InstrumentKind { (*stock)->stockType.value_or(0),
                                                 (*stock)->marketNo };
            });
    }

    // Logs `email` in, registers the main window's controller, connects the trading socket
    // and shows the tab once the positions are loaded.
    void open(const QString &email, int positions)
    {
        std::optional<RespEmailLogin> reply;
        LoginApi::userEmailLogin(
            { .email = email,
              .loginType = 2,
              .captcha = peer::StateA::md5(peer::StateA::demoPassword()),
              .entryPoint = QJsonValue() },
            [&](const RespEmailLogin &r) { reply = r; }, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
        auto saved = DBManager::getInstance()->saveUser(*reply);
        ASSERT_TRUE(testsupport::waitUntil([&] { return saved.isFinished(); }));
        ASSERT_GT(saved.result(), 0);

        auto logic = std::make_unique<MainLogic>();
        logic->setSplashState(&m_store);
        m_main = kit::Registry::instance().put<MainLogic>(std::move(logic));
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return m_main->state().positionList.size() == positions; }));

        SocketManager::instance()->setAddress(m_trade->host(), m_trade->port());
        SocketManager::instance()->connect();
        ASSERT_TRUE(testsupport::waitUntil([] { return SocketManager::instance()->heartbeatRunning(); }));

        m_page = std::make_unique<TradePositionPage>(&m_window);
        m_page->setGeometry(0, 0, 1200, 600);
        m_window.show();
        testsupport::drainEvents();
        m_page->logic()->flushUpdates();
    }

    TradePositionLogic *logic() { return m_page->logic(); }
    const QList<std::shared_ptr<StockPositionInfo>> &rows() { return logic()->state().positionList; }
    std::shared_ptr<StockPositionInfo> row(qint64 stockId)
    {
        for (const auto &p : rows())
            if (p->stockId == stockId)
                return p;
        return nullptr;
    }
    // Text of a cell of the table as the model gives it.
    QString cell(int r, int column)
    {
        return m_page->model()->index(r, column).data().toString();
    }

    peer::PeerAccount &account(const QString &email)
    {
        return m_peer.state<peer::StateB>().account(
            m_peer.state<peer::StateA>().userByEmail(email)->id);
    }

    // The confirmation dialog shown, its "确定" pressed.
    bool confirm()
    {
        QWidget *dialog = m_overlay->topDialog();
        if (!dialog)
            return false;
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (button->text() == QStringLiteral("确定")) {
                button->click();
                return true;
            }
        }
        return false;
    }

    // The orders the trading server received.
    QList<OmsTradeApi::OrderReq> orders() const
    {
        QList<OmsTradeApi::OrderReq> list;
        for (const TradeServer::Frame &frame : m_trade->framesOfType(OmsTradeApi::ST_OP_ORDER)) {
            OmsTradeApi::OrderReq request;
            request.ParseFromArray(frame.payload.constData(), int(frame.payload.size()));
            list << request;
        }
        return list;
    }

    // Lets the replies and what they start (pushes, reloads) run: every request answered, then
    // `ms` for what must not follow.
    void settle(int ms = 300)
    {
        EXPECT_TRUE(testsupport::everyRequestAnswered());
        testsupport::pause(ms);
        testsupport::drainEvents();
        if (m_page)
            m_page->logic()->flushUpdates();
    }

    QTemporaryDir m_dir;
    PeerServer m_peer;
    TradeServer *m_trade = nullptr;
    SplashState m_store;
    QWidget m_window;
    std::unique_ptr<kit::Overlay> m_overlay;
    MainLogic *m_main = nullptr;
    std::unique_ptr<TradePositionPage> m_page;
    QStringList m_toasts;
};
