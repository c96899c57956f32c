// Ends every request still in flight when a test ends, whatever its fixture did: a request
// started during the fixture's own teardown (a database answer arriving late, a screen
// closing) would otherwise be answered in the next test, or leave the network thread's
// objects behind when the program ends.
#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include "test_support.h"
#include "utils/http/http_manager.h"

namespace {

class RequestsEnd : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo &) override { endRequests(false); }

    // Before the program ends, the network thread gets longer to let go of what the last
    // tests aborted: whatever it still holds when the application goes is lost.
    void OnTestProgramEnd(const testing::UnitTest &) override { endRequests(true); }

    static void endRequests(bool programEnd)
    {
        // Looked up, never created: a test that sent nothing has no manager.
        auto *http = qApp ? qApp->findChild<HttpManager *>(QString(), Qt::FindDirectChildrenOnly)
                          : nullptr;
        if (!http)
            return;
        testsupport::drainEvents();
        bool aborted = false;
        for (int round = 0; round < 20 && http->inFlight() > 0; ++round) {
            http->abortAll();
            aborted = true;
            testsupport::drainEvents();
        }
        // The network thread lets go of the aborted replies in its own time.
        const int settleRounds = programEnd ? 60 : aborted ? 10 : 0;
        for (int round = 0; round < settleRounds; ++round) {
            QThread::msleep(5);
            testsupport::drainEvents();
        }
    }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new RequestsEnd);
    return true;
}();

} // namespace
