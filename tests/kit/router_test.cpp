/*
 * Drives a router over a QStackedWidget and checks its route stack, the page shown and the life of
 * replaced pages. push() adds a page built by the route's factory, replace() swaps the top one and
 * pop() removes it, but the bottom route always stays. Replaced pages are deleted through the
 * event loop, so tests drain it first.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

#include "kit/registry.h"
#include "kit/router.h"
#include "test_support.h"

namespace {
kit::OrderedMap<QString, kit::Router::Factory> routes()
{
    kit::OrderedMap<QString, kit::Router::Factory> map;
    for (const char *name : { "/", "/login", "/main" }) {
        const QString route = QString::fromLatin1(name);
        // Captures the string by value, because the factory runs long after this loop has ended.
        map.insert(route, [route] { return new QLabel(route); });
    }
    return map;
}
} // namespace

TEST(Router, SplashStaysAtTheBottomAndLogoutLeavesSplashThenLogin)
{
    QStackedWidget host;
    kit::Router router(&host);
    router.setRoutes(routes());
    router.push("/");
    QPointer<QWidget> splash = router.currentPage();
    router.push("/login");
    QPointer<QWidget> login = router.currentPage();
    router.replace("/main");
    testsupport::drainEvents();
    EXPECT_TRUE(login.isNull()) << "the replaced page is destroyed";
    EXPECT_EQ(router.stack(), (QStringList { "/", "/main" }));
    EXPECT_EQ(host.currentWidget(), router.currentPage());

    router.replace("/login"); // logout
    EXPECT_EQ(router.stack(), (QStringList { "/", "/login" }));
    // Replacing a route with itself leaves the stack at two entries, so repeated logouts do not
    // pile up login pages.
    router.replace("/login"); // a second forced logout
    EXPECT_EQ(router.stack(), (QStringList { "/", "/login" }));

    EXPECT_TRUE(router.pop());
    EXPECT_FALSE(router.pop()) << "the bottom route is never removed";
    EXPECT_EQ(router.stack(), QStringList { "/" });
    testsupport::drainEvents();
    EXPECT_FALSE(splash.isNull());
}

TEST(Router, ReplaceOnTheBottomRoutePushesAndUnknownRoutesAreRefused)
{
    QStackedWidget host;
    kit::Router router(&host);
    router.setRoutes(routes());
    router.push("/");
    router.replace("/login");
    EXPECT_EQ(router.stack(), (QStringList { "/", "/login" }));
    // An unknown route yields null and leaves the stack alone, so "/login" is still current below.
    EXPECT_EQ(router.push("/nowhere"), nullptr);
    EXPECT_EQ(router.replace("/nowhere"), nullptr);
    EXPECT_EQ(router.current(), "/login");
}

namespace {
class ScreenLogic : public kit::Logic
{
public:
    void onClose() override { ++closed; }
    int closed = 0;
};

class Screen : public QWidget
{
public:
    ScreenLogic *logic() const { return m_logic.get(); }

private:
    // Lives and dies with the screen, so destroying a page also gives up the controller it
    // registered.
    kit::Registered<ScreenLogic> m_logic { this };
};
} // namespace

TEST(Router, ReplacingAScreenWithItselfGivesTheNewCopyItsOwnController)
{
    QStackedWidget host;
    kit::Router router(&host);
    kit::OrderedMap<QString, kit::Router::Factory> map;
    map.insert("/", [] { return new QLabel("/"); });
    map.insert("/login", [] { return new Screen; });
    router.setRoutes(map);
    router.push("/");
    auto *first = static_cast<Screen *>(router.push("/login"));
    QPointer<ScreenLogic> oldLogic = first->logic();

    // A forced logout while the login screen is up builds it again.
    auto *second = static_cast<Screen *>(router.replace("/login"));
    EXPECT_NE(second->logic(), oldLogic.data());
    EXPECT_EQ(kit::Registry::instance().find<ScreenLogic>(), second->logic());
    // Closed once already but not yet deleted, so the pointer can still be read here; after the
    // drain it is null.
    EXPECT_EQ(oldLogic->closed, 1);

    testsupport::drainEvents();
    EXPECT_TRUE(oldLogic.isNull());
    // The leaving copy's destruction leaves the new controller registered.
    EXPECT_EQ(kit::Registry::instance().find<ScreenLogic>(), second->logic());
    router.pop();
    testsupport::drainEvents();
    EXPECT_EQ(kit::Registry::instance().find<ScreenLogic>(), nullptr);
}
