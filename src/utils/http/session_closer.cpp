/*
 * Holds one callback per socket in function-local statics built on first use, so a layer can
 * register at any point of start-up; registering again replaces the earlier callback, and an empty
 * function turns the call back into a no-op.
 */
#include "utils/http/session_closer.h"

namespace {

std::function<void()> &tradeCloser()
{
    static std::function<void()> fn;
    return fn;
}

std::function<void()> &quoteDisconnector()
{
    static std::function<void()> fn;
    return fn;
}

} // namespace

void SessionCloser::setTradeSocketCloser(std::function<void()> close)
{
    tradeCloser() = std::move(close);
}

void SessionCloser::setQuoteSocketDisconnector(std::function<void()> disconnect)
{
    quoteDisconnector() = std::move(disconnect);
}

void SessionCloser::closeTradeSocket()
{
    if (tradeCloser())
        tradeCloser()();
}

void SessionCloser::disconnectQuoteSocket()
{
    if (quoteDisconnector())
        quoteDisconnector()();
}
