#pragma once
// Fixtures of the order-entry tests: a pinned clock and time zone, trading rules, rate maps
// and a small reference store.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <cstdlib>
#include <memory>
#include <ctime>

#include "kit/clock.h"
#include "kit/registry.h"
#include "pages/splash/splash_logic.h"
#include "peer_session.h"
#include "utils/translation/messages.h"

namespace ordertest {

// Hong Kong time without daylight saving, as a POSIX rule (no zone database needed).
inline void pinTimeZone()
{
    qputenv("TZ", "HKT-8");
    tzset();
}

inline const QDate kToday(2024, 3, 5);

inline QDateTime today(int hour, int minute, int second = 0, int ms = 0)
{
    return QDateTime(kToday, QTime(hour, minute, second, ms));
}

// The market-data service's snapshots with every row's last price replaced by `*last`, read
// at each request (a figure JSON can carry: a negative one or one past any price).
inline void routeTicksWithLastPrice(PeerServer &peer, std::shared_ptr<const double> last)
{
    testsupport::routeSnapshots(peer, [last = std::move(last)](QJsonObject &row) {
        row.insert(QStringLiteral("QLastPrice"), *last);
    });
}

// Fixes "now" for one test; the system clock comes back when it ends.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &now) { kit::Clock::fix(now); }
    ~FixedClock() { kit::Clock::setSource({}); }
    void set(const QDateTime &now) { kit::Clock::fix(now); }
};

// The Chinese tables, as the terminal starts with them (a test run alone has none loaded).
inline void useChinese() { Messages::instance()->setLocale(QStringLiteral("zh_CN")); }

// Registers the reference store without its start-up sequence (no network, no files).
inline SplashLogic *putReferenceStore()
{
    struct QuietSplash : SplashLogic
    {
        void onInit() override { }
    };
    return kit::Registry::instance().put<SplashLogic>(std::make_unique<QuietSplash>());
}

// A form's caption reads whole and ends before its box begins at `boxLeft` (form coordinates).
inline void expectCaptionBeforeBox(const QLabel *caption, const QWidget *form, int boxLeft)
{
    EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text()))
        << caption->text().toStdString();
    EXPECT_LE(caption->mapTo(form, QPoint(caption->width(), 0)).x(), boxLeft)
        << caption->text().toStdString();
}

} // namespace ordertest
