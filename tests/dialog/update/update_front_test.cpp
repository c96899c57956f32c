// The update dialog: buttons by kind, fixed Chinese texts, the hand-over order and the exit.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "dialog/update/update_front_logic.h"
#include "dialog/update/update_front_page.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "test_support.h"
#include "utils/translation/messages.h"

namespace {

class UpdateFrontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(900, 600);
        window.show();
    }
    void TearDown() override
    {
        overlay.closeAll();
        testsupport::drainEvents();
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
    }
    // Records the hand-over steps instead of writing the real file and ending the process.
    void instrument(UpdateFrontLogic *logic, bool writeOk = true, bool startOk = true)
    {
        logic->setExitDelay(40);
        logic->setUrlWriter([this, writeOk](const QString &url) {
            steps << QStringLiteral("write ") + url;
            return writeOk;
        });
        logic->setProcessStarter([this, startOk](const QString &program) {
            steps << QStringLiteral("start ") + program;
            return startOk;
        });
        logic->setExitFunction([this](int code) { steps << QStringLiteral("exit %1").arg(code); });
    }
    QWidget window;
    kit::Overlay overlay { &window };
    QStringList steps;
};

TEST_F(UpdateFrontTest, ForcedDialogOffersOnlyTheUpdate)
{
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    UpdateFrontPage *page
        = UpdateFrontPage::show(true, QStringLiteral("V2.1.0"), QStringLiteral("http://x/y.zip"));
    testsupport::drainEvents();
    EXPECT_EQ(page->size(), QSize(334, 323));
    EXPECT_EQ(page->findChild<QAbstractButton *>("closeButton"), nullptr);
    EXPECT_EQ(page->findChild<QPushButton *>("laterButton"), nullptr);
    EXPECT_EQ(page->findChild<QPushButton *>("updateButton")->text(), QStringLiteral("立即更新"));
    EXPECT_EQ(page->findChild<QLabel *>("title")->text(), QStringLiteral("发现新版本"));
    EXPECT_EQ(page->findChild<QLabel *>("message")->text(),
              QStringLiteral("发现版本可更新，推荐下载最新版本V2.1.0使用"));
    EXPECT_EQ(kit::Registry::instance().find<UpdateFrontLogic>(), page->logic());
    // A tap outside does nothing.
    QTest::mouseClick(page->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 1);
}

TEST_F(UpdateFrontTest, OptionalDialogClosesWithoutStoringAnything)
{
    for (const char *name : { "closeButton", "laterButton" }) {
        QPointer<UpdateFrontPage> page
            = UpdateFrontPage::show(false, QStringLiteral("V2"), QStringLiteral("u"));
        testsupport::drainEvents();
        instrument(page->logic());
        auto *later = page->findChild<QPushButton *>("laterButton");
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(later->size(), QSize(80, 30));
        EXPECT_EQ(page->findChild<QPushButton *>("updateButton")->size(), QSize(80, 30));
        QTest::mouseClick(page->findChild<QAbstractButton *>(name), Qt::LeftButton);
        testsupport::drainEvents();
        EXPECT_TRUE(page.isNull()) << name;
        EXPECT_EQ(kit::Registry::instance().find<UpdateFrontLogic>(), nullptr) << name;
        EXPECT_TRUE(steps.isEmpty()) << name;
    }
}

TEST_F(UpdateFrontTest, UpdateWritesTheAddressThenStartsTheUpdaterThenExits)
{
    UpdateFrontPage *page
        = UpdateFrontPage::show(false, QStringLiteral("V2"), QStringLiteral("https://d/x.exe"));
    testsupport::drainEvents();
    instrument(page->logic());
    page->logic()->setUpdaterPath(QStringLiteral("/opt/q/update/quorvex_update.exe"));
    QTest::mouseClick(page->findChild<QPushButton *>("updateButton"), Qt::LeftButton);
    EXPECT_EQ(steps,
              (QStringList { "write https://d/x.exe", "start /opt/q/update/quorvex_update.exe" }));
    EXPECT_EQ(overlay.dialogCount(), 1); // stays open while waiting
    // Closing the dialog meanwhile does not stop the exit.
    QTest::mouseClick(page->findChild<QPushButton *>("laterButton"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return steps.size() == 3; }));
    EXPECT_EQ(steps.last(), "exit 0");
}

TEST_F(UpdateFrontTest, FailuresEndTheTerminalOnlyWhenTheUpdateIsForced)
{
    // A hand-over file that cannot be written ends nothing (the user may try again); an
    // updater that cannot start leaves an optional update's user a running terminal, while a
    // forced update, whose dialog cannot be closed, still ends the terminal after the message.
    struct Case
    {
        bool forced;
        bool writeOk;
        bool startOk;
        int steps;
        bool exits;
    };
    const Case cases[] = {
        { true, false, true, 1, false },
        { false, false, true, 1, false },
        { false, true, false, 2, false },
        { true, true, false, 3, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "forced " << c.forced << " write " << c.writeOk
                                        << " start " << c.startOk);
        steps.clear();
        QPointer<UpdateFrontPage> page
            = UpdateFrontPage::show(c.forced, QStringLiteral("V2"), QStringLiteral("u"));
        testsupport::drainEvents();
        instrument(page->logic(), c.writeOk, c.startOk);
        QString failure;
        QObject::connect(page->logic(), &UpdateFrontLogic::updateFailed,
                         [&](const QString &m) { failure = m; });
        QTest::mouseClick(page->findChild<QPushButton *>("updateButton"), Qt::LeftButton);
        EXPECT_EQ(overlay.lastToast(), failure);
        EXPECT_EQ(failure, c.writeOk ? QStringLiteral("无法启动更新程序")
                                     : QStringLiteral("无法保存更新地址，请稍后重试"));
        EXPECT_EQ(page->logic()->isExiting(), c.exits);
        if (c.exits) {
            // The message comes first and the dialog stays until the end.
            ASSERT_TRUE(testsupport::waitUntil([&] { return steps.size() == c.steps; }));
            EXPECT_EQ(steps.last(), "exit 0");
            EXPECT_FALSE(page.isNull());
        } else {
            // No exit is pending: nothing is scheduled once the click has been handled.
            testsupport::drainEvents();
            EXPECT_EQ(steps.size(), c.steps);
            // A step of its own: the checkout's path in the "start" step may hold the word.
            EXPECT_TRUE(std::none_of(steps.cbegin(), steps.cend(), [](const QString &step) {
                return step.startsWith(QLatin1String("exit "));
            }));
            EXPECT_FALSE(page.isNull());
        }
        overlay.closeAll();
        testsupport::drainEvents();
    }
}

TEST_F(UpdateFrontTest, UpdaterLiesBesideTheExecutable)
{
    const QString path = UpdateFrontLogic::defaultUpdaterPath();
    EXPECT_TRUE(QDir::isAbsolutePath(path));
    EXPECT_EQ(path, QCoreApplication::applicationDirPath() + "/update/quorvex_update.exe");
    // A missing program is reported, not started.
    UpdateFrontLogic logic;
    QString failure;
    QObject::connect(&logic, &UpdateFrontLogic::updateFailed,
                     [&](const QString &m) { failure = m; });
    logic.setUrlWriter([](const QString &) { return true; });
    logic.setExitFunction([](int) { ADD_FAILURE() << "must not exit"; });
    logic.setExitDelay(10);
    logic.setUpdaterPath(QDir::temp().filePath("no-such-dir/quorvex_update.exe"));
    logic.goToUpdate(QStringLiteral("u"));
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_FALSE(logic.isExiting());
}

} // namespace
