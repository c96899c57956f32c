// Ends the sessions of both process-wide sockets when a test ends, whatever its fixture did:
// a connection, a quote subscription or a waiting order refresh of one test would otherwise
// reach the next one, as a session's would reach the next user's without the log-out's end.
#include <gtest/gtest.h>

#include "test_support.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"

namespace {

class SocketsEnd : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo &) override
    {
        SocketManager::instance()->endSession();
        MQSocketManager::instance()->endSession();
        testsupport::drainEvents();
    }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new SocketsEnd);
    return true;
}();

} // namespace
