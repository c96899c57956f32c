#include "utils/socket/frame_reassembler.h"

#include <QIODevice>
#include <cstring>

namespace {
constexpr qsizetype kKeptStorage = 1 << 20;
}

FrameReassembler::FrameReassembler(int headerSize, LengthRule rule)
    : m_headerSize(headerSize)
    , m_rule(std::move(rule))
{ }

void FrameReassembler::compact()
{
    if (m_offset == 0)
        return;
    const qsizetype rest = m_size - m_offset;
    if (rest > 0)
        std::memmove(m_buffer.data(), m_buffer.constData() + m_offset, size_t(rest));
    m_size = rest;
    m_offset = 0;
}

char *FrameReassembler::reserveTail(qsizetype extra)
{
    // Moving the unread bytes costs as much as they are long: done once at least as many
    // bytes were taken since the last move, which pays for it.
    if (m_offset > 0 && m_offset >= m_size - m_offset)
        compact();
    if (m_size + extra > m_buffer.size()) {
        // Grows geometrically, after moving the unread bytes (the larger storage copies them
        // anyway), so that the next appends find room without moving them again. Never
        // shrinks while the stream lasts.
        compact();
        m_buffer.resize(qMax(m_size + extra, qMax<qsizetype>(m_buffer.size() * 2, 256)));
    }
    return m_buffer.data() + m_size;
}

void FrameReassembler::append(QByteArrayView bytes)
{
    if (m_error || bytes.isEmpty())
        return;
    char *tail = reserveTail(bytes.size());
    std::memcpy(tail, bytes.data(), size_t(bytes.size()));
    m_size += bytes.size();
}

qint64 FrameReassembler::appendFrom(QIODevice *device, qint64 maxBytes)
{
    qint64 available = device->bytesAvailable();
    if (m_error) {
        device->skip(available);
        return 0;
    }
    if (maxBytes >= 0)
        available = qMin(available, maxBytes);
    if (available <= 0)
        return 0;
    char *tail = reserveTail(available);
    const qint64 got = device->read(tail, available);
    if (got <= 0)
        return 0;
    m_size += got;
    return got;
}

std::optional<QByteArrayView> FrameReassembler::next()
{
    if (m_error)
        return std::nullopt;
    const qsizetype available = m_size - m_offset;
    if (available < m_headerSize)
        return std::nullopt;
    const char *header = m_buffer.constData() + m_offset;
    const qint64 length = m_rule(header);
    if (length < m_headerSize) {
        m_error = true;
        return std::nullopt;
    }
    if (available < length)
        return std::nullopt;
    QByteArrayView frame(header, length);
    m_offset += length;
    return frame;
}

void FrameReassembler::clear()
{
    // A burst's storage is not held on to after its stream ended.
    if (m_buffer.size() > kKeptStorage)
        m_buffer = QByteArray();
    m_size = 0;
    m_offset = 0;
    m_error = false;
}
