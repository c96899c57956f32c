#pragma once
// A test peer with every route on loopback, for tests that set the demo day and the clock: both
// are put back when the test ends.

#include <gtest/gtest.h>

#include <QDateTime>

#include "kit/clock.h"
#include "peer_routes.h"
#include "peer_server.h"
#include "state_a.h"

class PeerOnTheClock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        peer::StateA::setDemoDay(QDate());
        installPeerRoutes(m_peer);
        ASSERT_TRUE(m_peer.start());
    }
    void TearDown() override
    {
        kit::Clock::setSource({});
        peer::StateA::setDemoDay(QDate());
    }
    void at(const QDateTime &moment) { kit::Clock::fix(moment); }

    PeerServer m_peer;
};
