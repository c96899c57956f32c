#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

#include "kit/router.h"
#include "test_support.h"

namespace {
kit::OrderedMap<QString, kit::Router::Factory> routes()
{
    kit::OrderedMap<QString, kit::Router::Factory> map;
    for (const char *name : { "/", "/login", "/main" }) {
        const QString route = QString::fromLatin1(name);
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
    EXPECT_EQ(router.stack(), (QStringList{ "/", "/main" }));
    EXPECT_EQ(host.currentWidget(), router.currentPage());

    router.replace("/login"); // logout
    EXPECT_EQ(router.stack(), (QStringList{ "/", "/login" }));
    router.replace("/login"); // a second forced logout
    EXPECT_EQ(router.stack(), (QStringList{ "/", "/login" }));

    EXPECT_TRUE(router.pop());
    EXPECT_FALSE(router.pop()) << "the bottom route is never removed";
    EXPECT_EQ(router.stack(), QStringList{ "/" });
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
    EXPECT_EQ(router.stack(), (QStringList{ "/", "/login" }));
    EXPECT_EQ(router.push("/nowhere"), nullptr);
    EXPECT_EQ(router.replace("/nowhere"), nullptr);
    EXPECT_EQ(router.current(), "/login");
}
