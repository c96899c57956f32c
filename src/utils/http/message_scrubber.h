#pragma once
// Keeps the session out of everything the process prints. One message handler sits in front
// of the previous one (Qt's default: standard error) and masks the value of every "token" in
// a query (token=…) or in JSON text ("token": "…") before the line goes on, so a
// warning of Qt's own that quotes an address (a browser that could not be started for an
// export address) carries no token.

#include <QString>

class MessageScrubber
{
public:
    // Puts the handler in front of the one installed now (again after it was replaced).
    static void install();
    // `text` with the session values masked.
    static QString scrubbed(const QString &text);
};
