#include "utils/socket/frame_reassembler.h"

FrameReassembler::FrameReassembler(int headerSize, LengthRule rule)
    : m_headerSize(headerSize)
    , m_rule(std::move(rule))
{ }

void FrameReassembler::append(QByteArrayView bytes)
{
    if (m_error)
        return;
    if (m_offset > 0) {
        if (m_offset >= m_buffer.size())
            m_buffer.clear();
        else
            m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    m_buffer.append(bytes.data(), bytes.size());
}

std::optional<QByteArrayView> FrameReassembler::next()
{
    if (m_error)
        return std::nullopt;
    const qsizetype available = m_buffer.size() - m_offset;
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
    m_buffer.clear();
    m_offset = 0;
    m_error = false;
}
