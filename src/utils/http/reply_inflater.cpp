#include "utils/http/reply_inflater.h"

#include <zlib.h>

struct ReplyInflater::Stream
{
    z_stream z {};
    bool open = false;
};

namespace {

// The inflated bytes one call of inflate() may write: the body grows by this much at most
// before its size is checked against the cap.
constexpr qsizetype kInflateStep = 64 * 1024;

} // namespace

void ReplyInflater::makeRoom(QByteArray &body, qsizetype size, qint64 cap)
{
    constexpr qsizetype kWholeCapFrom = 1024 * 1024;
    if (size > body.capacity() && size > kWholeCapFrom)
        body.reserve(qsizetype(qMax<qint64>(cap + 1, size)));
}

ReplyInflater::Coding ReplyInflater::codingOf(const QByteArray &contentEncoding)
{
    const QByteArray coding = contentEncoding.trimmed().toLower();
    if (coding.isEmpty() || coding == "identity")
        return Coding::Identity;
    if (coding == "gzip" || coding == "x-gzip")
        return Coding::Gzip;
    if (coding == "deflate")
        return Coding::Deflate;
    return Coding::Other;
}

ReplyInflater::ReplyInflater(Coding coding, qint64 cap)
    : m_stream(std::make_unique<Stream>())
    , m_cap(cap)
    , m_gzip(coding != Coding::Deflate)
{
    // 15 window bits plus 16: a gzip member, its header and its check sum verified. A deflate
    // stream is opened once its first bytes have come (startDeflate()).
    if (m_gzip && !open(15 + 16))
        m_state = State::Unreadable;
}

bool ReplyInflater::open(int windowBits)
{
    m_stream->open = inflateInit2(&m_stream->z, windowBits) == Z_OK;
    return m_stream->open;
}

bool ReplyInflater::startDeflate(QByteArrayView &in)
{
    if (m_head.size() + in.size() < 2) {
        m_head += in;
        return false;
    }
    if (!m_head.isEmpty()) {
        m_head += in;
        in = m_head;
    }
    // A zlib header: compression method 8 (deflate), a window of at most 32 KiB, and the two
    // bytes, read as one big-endian number, a multiple of 31. Bare deflate data never starts so:
    // a first byte whose low four bits are 8 opens a stored block with one of the padding bits
    // set, which a deflater leaves zero. 15 window bits read a zlib stream and check its sum;
    // -15 read bare deflate data.
    const uint cmf = uchar(in.at(0));
    const uint flg = uchar(in.at(1));
    const bool zlib = (cmf & 0x0f) == 8 && (cmf >> 4) <= 7 && ((cmf << 8) | flg) % 31 == 0;
    if (!open(zlib ? 15 : -15))
        m_state = State::Unreadable;
    return m_stream->open;
}

ReplyInflater::~ReplyInflater()
{
    if (m_stream->open)
        inflateEnd(&m_stream->z);
}

ReplyInflater::State ReplyInflater::feed(QByteArrayView in, QByteArray &out)
{
    if (m_state != State::Reading || in.isEmpty())
        return m_state;
    if (!m_stream->open && !startDeflate(in))
        return m_state;
    z_stream &z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.data()));
    z.avail_in = uInt(in.size());
    bool outputFull = false;
    while (z.avail_in > 0 || outputFull) {
        if (m_memberEnded) {
            if (z.avail_in == 0)
                break;
            // Nothing may follow a deflate stream.
            if (!m_gzip)
                return m_state = State::Unreadable;
            // Bytes after a member: another member (gzip allows several), or garbage that
            // the next call refuses.
            inflateReset(&z);
            m_memberEnded = false;
        }
        const qint64 room = m_cap + 1 - out.size();
        if (room <= 0)
            return m_state = State::TooLarge;
        const qsizetype step = qsizetype(qMin<qint64>(room, kInflateStep));
        const qsizetype at = out.size();
        makeRoom(out, at + step, m_cap);
        out.resize(at + step);
        z.next_out = reinterpret_cast<Bytef *>(out.data() + at);
        z.avail_out = uInt(step);
        const int rc = inflate(&z, Z_NO_FLUSH);
        out.resize(at + step - qsizetype(z.avail_out));
        outputFull = z.avail_out == 0;
        if (out.size() > m_cap)
            return m_state = State::TooLarge;
        if (rc == Z_STREAM_END) {
            m_memberEnded = true;
            outputFull = false;
        } else if (rc == Z_BUF_ERROR) {
            // No progress possible with what is there: wait for more input.
            if (!outputFull)
                break;
        } else if (rc != Z_OK) {
            return m_state = State::Unreadable;
        }
    }
    return m_state;
}

ReplyInflater::State ReplyInflater::finish()
{
    if (m_state == State::Reading && !m_memberEnded)
        m_state = State::Unreadable;
    return m_state;
}
