#pragma once
// Cuts a TCP byte stream into length-prefixed frames. Shared by the trading and the quote
// socket: each gives the header size and a rule that reads the whole frame length from a
// header. Consumed bytes are skipped with a read offset and dropped once per append, so a
// large read holding many frames is handled in linear time.

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>

class FrameReassembler
{
public:
    // Returns the length of the whole frame (header included) described by the `headerSize`
    // bytes at `header`, or -1 when the header cannot describe a frame of this protocol.
    using LengthRule = std::function<qint64(const char *header)>;

    FrameReassembler(int headerSize, LengthRule rule);

    // Adds received bytes. Drops the bytes of frames already taken first.
    void append(QByteArrayView bytes);

    // The next complete frame, or nothing when more bytes are needed or the stream is broken.
    // The view stays valid until the next append() or clear().
    std::optional<QByteArrayView> next();

    // True once a header described no valid frame; the stream cannot be delimited any more
    // and next() returns nothing until clear().
    bool hasError() const { return m_error; }

    void clear();
    // Bytes received and not yet taken as a frame.
    qsizetype pending() const { return m_buffer.size() - m_offset; }

private:
    int m_headerSize;
    LengthRule m_rule;
    QByteArray m_buffer;
    qsizetype m_offset = 0;
    bool m_error = false;
};
