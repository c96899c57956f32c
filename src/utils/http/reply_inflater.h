#pragma once
// Inflates a compressed reply body (gzip or deflate) as its bytes arrive, writing no more than a
// cap of inflated bytes. The terminal asks for both codings itself and inflates what comes, so a
// body that inflates past the cap and one that cannot be inflated at all are told apart.

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

class ReplyInflater
{
public:
    enum class State {
        Reading, // more may come
        TooLarge, // the body inflates past the cap
        Unreadable, // the bytes are not a stream of the coding (or it breaks off at its end)
    };

    // The reply's Content-Encoding: identity (nothing to inflate), gzip, deflate, or one the
    // terminal does not ask for and cannot read.
    enum class Coding { Identity, Gzip, Deflate, Other };
    static Coding codingOf(const QByteArray &contentEncoding);

    // Makes room in a reply body that is to grow to `size` bytes, at most `cap` + 1. Past the
    // first megabyte the body takes room for the whole cap at once: its pages are used only as
    // they are written, and the body is never moved to a larger block, which would hold the
    // old and the new copy at once.
    static void makeRoom(QByteArray &body, qsizetype size, qint64 cap);

    // `coding` is Gzip or Deflate. A deflate body comes from servers in two forms, a zlib
    // stream (RFC 1950) as the coding is defined and the bare deflate data (RFC 1951) some send
    // instead; its first two bytes tell which.
    ReplyInflater(Coding coding, qint64 cap);
    ~ReplyInflater();
    ReplyInflater(const ReplyInflater &) = delete;
    ReplyInflater &operator=(const ReplyInflater &) = delete;

    // Inflates `in` onto the end of `out`, which never grows past cap + 1 bytes; once the state
    // is not Reading, further bytes are ignored.
    State feed(QByteArrayView in, QByteArray &out);
    State state() const { return m_state; }
    // The body has come whole: a stream that has not reached its end is unreadable.
    State finish();

private:
    bool open(int windowBits);
    // A deflate body's first bytes, kept until there are two to tell its form by.
    bool startDeflate(QByteArrayView &in);

    struct Stream;
    std::unique_ptr<Stream> m_stream;
    qint64 m_cap;
    State m_state = State::Reading;
    bool m_memberEnded = false;
    bool m_gzip;
    QByteArray m_head; // a deflate body's bytes before its form is known
};
