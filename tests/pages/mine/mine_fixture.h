#pragma once
// A logged-in session for the mine tab's screens: the main window's controller over the test
// peer, a window with an overlay, and the account-freeze check reading the stored user as the
// terminal's does.

#include <QCoreApplication>
#include <QLabel>

#include "mine_modes.h"
#include "pages/main/main_session_fixture.h"
#include "test_support.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"

class MineFixture : public MainSessionFixture
{
protected:
    void SetUp() override
    {
        MainSessionFixture::SetUp();
        // The terminal's source: the account state of the stored user.
        AppTool::setAccountStateSource(&DBManager::userAccountState);
    }

    void TearDown() override
    {
        AppTool::setAccountStateSource({});
        AppTool::setUrlOpener({});
        MainSessionFixture::TearDown();
    }

    // Logs `email` in and waits until the session holds the user, the account and the assets.
    MainLogic *startAs(const QString &email)
    {
        logIn(email);
        MainLogic *logic = start();
        MainState &s = logic->state();
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return s.loginType == 2 && s.user && s.tradeAccount && s.hkdUnitAsset; }));
        answered(kPositions);
        return logic;
    }

    // Lays `page` out in the test window and shows it.
    void show(QWidget *page)
    {
        page->setParent(&m_window);
        page->setGeometry(0, 0, m_window.width(), m_window.height());
        m_window.show();
        page->show();
        testsupport::drainEvents();
    }

    template <class T = QLabel> static T *child(const QWidget *root, const QString &name)
    {
        return root ? root->findChild<T *>(name) : nullptr;
    }
};
