#pragma once
// Connection state of the trading socket; unset (std::nullopt) before the first connection.

enum class SocketStatus { SocketStatusConnected, SocketStatusClosed, SocketStatusFailed };
