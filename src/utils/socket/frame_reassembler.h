#pragma once
// Cuts a TCP byte stream into length-prefixed frames. Shared by the trading and the quote
// socket: each gives the header size and a rule that reads the whole frame length from a
// header. Consumed bytes are skipped with a read offset; the bytes not yet taken are moved to
// the front only once at least as many bytes were taken since, or when the storage grows, so
// each byte is moved a bounded number of times and every append costs what it adds, however
// large the backlog. The storage is kept between appends: a steady stream allocates nothing.
//
// Use: append() or appendFrom() what arrived, then call next() until it returns nothing;
// hasError() then tells a broken stream from one that needs more bytes. pending() is the
// backlog, which the owner bounds by reading no more (appendFrom's `maxBytes`).

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>

class QIODevice;

class FrameReassembler
{
public:
    // Returns the length of the whole frame (header included) described by the `headerSize`
    // bytes at `header`, or -1 when the header cannot describe a frame of this protocol.
    using LengthRule = std::function<qint64(const char *header)>;

    FrameReassembler(int headerSize, LengthRule rule);

    // Adds received bytes. Drops the bytes of frames already taken first.
    void append(QByteArrayView bytes);
    // Adds what `device` has to read, at most `maxBytes` of it when that is not negative,
    // read straight into the buffer; returns the byte count.
    qint64 appendFrom(QIODevice *device, qint64 maxBytes = -1);

    // The next complete frame, or nothing when more bytes are needed or the stream is broken.
    // The view stays valid until the next append() or clear().
    std::optional<QByteArrayView> next();

    // True once a header described no valid frame; the stream cannot be delimited any more
    // and next() returns nothing until clear().
    bool hasError() const { return m_error; }

    // Forgets every byte and the error; storage up to 1 MiB is kept for the next stream.
    void clear();
    // Bytes received and not yet taken as a frame.
    qsizetype pending() const { return m_size - m_offset; }
    // Bytes of storage held.
    qsizetype capacity() const { return m_buffer.size(); }

private:
    // Moves the bytes not yet taken to the front of the buffer.
    void compact();
    // Makes room for `extra` more bytes after the used part; compacts when that is cheap.
    char *reserveTail(qsizetype extra);

    int m_headerSize;
    LengthRule m_rule;
    // Storage; only its first m_size bytes are data.
    QByteArray m_buffer;
    qsizetype m_size = 0;
    qsizetype m_offset = 0;
    bool m_error = false;
};
