#pragma once
// The services answer in the language the terminal asks for: a request whose common field
// "lang" is "en" gets the status, direction, type and period words of its reply in English.
// Names (instruments, banks, branches, people) stay as they are stored.

#include <QByteArray>

struct PeerRequest;

namespace peer {

// True when the request asks for English ("lang": "en" in its JSON body, query or form).
bool wantsEnglish(const PeerRequest &request);
// The reply body with every whole JSON text value found in the word table put in English.
QByteArray englishReplyBody(const QByteArray &body);

} // namespace peer
