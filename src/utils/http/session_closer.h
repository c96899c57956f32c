#pragma once
// How a forced logout reaches the two sockets: the socket layers register their close and
// disconnect actions at start; until they do, both calls do nothing.

#include <functional>

class SessionCloser
{
public:
    static void setTradeSocketCloser(std::function<void()> close);
    static void setQuoteSocketDisconnector(std::function<void()> disconnect);

    static void closeTradeSocket();
    static void disconnectQuoteSocket();
};
