#pragma once
// Connection state of the quote socket.

enum class ConnectStatusEnum { connect, closing, close };
