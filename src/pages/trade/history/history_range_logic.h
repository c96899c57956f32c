#pragma once
// What the three list controllers of the history tab share: the range and filter of the last
// load, the tab's query (store, then load with the loading indicator), the export page, the
// silent reload on a push and the reply handling (rows, "暂无数据" on an empty user load,
// the server's message on a failure).

#include <QPointer>
#include <QString>
#include <functional>

#include "kit/event_bus.h"
#include "utils/eventbus/eventbus_util.h"
#include "kit/logic.h"
#include "pages/trade/history/history_range.h"
#include "services/api/trade_info_api.h"
#include "utils/database/db_manager.h"

class HistoryRangeLogic : public kit::Logic
{
    Q_OBJECT
public:
    void onClose() override;

    // Stores the three values and loads with the loading indicator.
    void query(const QString &codeOrname, const QString &start, const QString &end);
    // Opens this sub-page's export page for the given values.
    void exportWeb(const QString &codeOrname, const QString &start, const QString &end);

protected:
    HistoryRangeLogic(HistoryRange &range, QString exportPath, QObject *parent);

    // Loads the rows of the stored range and filter.
    virtual void load(bool withLoading) = 0;

    // The first display: today's range, loaded (with the indicator when `withLoading`), then
    // a silent reload on every push of `Event`.
    template <class Event> void start(bool withLoading)
    {
        m_push = eventbus().on<Event>([this](const Event &) {
            closeLoadingForPush();
            load(false);
        });
        m_range.startDate = m_range.endDate = today();
        load(withLoading);
    }

    // Runs `send()` once the securities account is known to be logged in (not at all when
    // this controller is gone by then).
    template <class Send> void whenLoggedIn(Send send)
    {
        DBManager::onGui(DBManager::getInstance()->isStockLogin(), this,
                         [send = std::move(send)](bool in) mutable {
                             if (in)
                                 send();
                         });
    }

    // The success handler of a load: `store` keeps the rows and says whether there were any;
    // nothing runs once this controller is gone.
    template <class Reply, class Store> auto rows(bool withLoading, Store store)
    {
        QPointer<HistoryRangeLogic> self(this);
        return [self, withLoading, store = std::move(store)](const Reply &reply) {
            if (!self)
                return;
            if (!store(reply) && withLoading)
                toast(noData());
            self->update();
        };
    }
    // The failure handler of a load: the server's message.
    std::function<void(const BaseResponse &)> failure();

    static QString today();
    static QString noData();
    static void toast(const QString &text);
    static void closeLoadingForPush();

private:
    HistoryRange &m_range;
    QString m_exportPath;
    kit::Subscription m_push;
};
