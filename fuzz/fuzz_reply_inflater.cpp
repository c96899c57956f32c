// libFuzzer target: the streaming inflater of compressed reply bodies (gzip, and deflate as a
// zlib stream or bare deflate data), fed the body whole and in pieces whose sizes the input
// chooses. Each run must give one outcome and the same bytes whole and in pieces, agree with zlib
// inflating the same body directly, and never hold more than the cap plus one byte.
//
// Input, read front to back:
//   mode byte     bits 0-1: the body is the rest compressed here as gzip (0), a zlib stream (1)
//                 or bare deflate data (2), or the rest as it stands (3), read as gzip when bit 2
//                 is clear and as deflate when it is set; bit 3: the real reply cap, else a small
//                 one from the input
//   cap           (small caps) 0 to 300,000 bytes
//   compression   (modes 0-2) level, strategy, repeats of the plain text, and a tampering: none,
//                 the body cut short, one byte changed, bytes after its end, or (gzip) a second
//                 member
//   pieces        a count and the sizes of the pieces the body comes in (0 included); what is
//                 left after them comes in one piece
//   the rest      the plain text (modes 0-2) or the body (mode 3)
#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <zlib.h>

#include "utils/http/http_manager.h"
#include "utils/http/reply_inflater.h"

namespace {

using State = ReplyInflater::State;
using Coding = ReplyInflater::Coding;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_reply_inflater: %s\n", what);
    std::abort();
}

struct Outcome
{
    State state; // Reading: the body inflated whole within the cap
    QByteArray bytes;
};

// zlib's own reading of the whole body: gzip members one after another, or one zlib stream or
// bare deflate data (a zlib stream when zlib takes its first two bytes for a zlib header), never
// writing past cap + 1 bytes.
Outcome inflateWithZlib(Coding coding, const QByteArray &body, qint64 cap)
{
    int windowBits = 15 + 16;
    if (coding == Coding::Deflate) {
        if (body.size() < 2)
            return { State::Unreadable, {} };
        z_stream probe {};
        if (inflateInit2(&probe, 15) != Z_OK)
            fail("zlib does not open");
        Bytef head[2] = { Bytef(body.at(0)), Bytef(body.at(1)) };
        Bytef sink[1];
        probe.next_in = head;
        probe.avail_in = 2;
        probe.next_out = sink;
        probe.avail_out = sizeof sink;
        const bool zlibHeader = inflate(&probe, Z_NO_FLUSH) != Z_DATA_ERROR;
        inflateEnd(&probe);
        windowBits = zlibHeader ? 15 : -15;
    }
    z_stream z {};
    if (inflateInit2(&z, windowBits) != Z_OK)
        fail("zlib does not open");
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.data()));
    z.avail_in = uInt(body.size());
    QByteArray out;
    qsizetype produced = 0;
    State state = State::Unreadable;
    for (;;) {
        // Room up to cap + 1 bytes, a little at a time: the real cap is 32 MiB.
        if (produced == out.size())
            out.resize(produced + qsizetype(qMin<qint64>(cap + 1 - produced, 256 * 1024)));
        z.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        z.avail_out = uInt(out.size() - produced);
        const int rc = inflate(&z, Z_NO_FLUSH);
        produced = out.size() - qsizetype(z.avail_out);
        if (produced > cap) {
            state = State::TooLarge;
            break;
        }
        if (rc == Z_STREAM_END) {
            if (z.avail_in == 0) {
                state = State::Reading;
                break;
            }
            if (coding == Coding::Deflate)
                break; // bytes after the end of a deflate stream
            inflateReset(&z); // the next gzip member
        } else if (rc != Z_OK) {
            break; // broken data, a dictionary asked for, or the body ends inside a member
        }
    }
    out.truncate(produced);
    inflateEnd(&z);
    return { state, out };
}

Outcome inflateWithReplyInflater(Coding coding, const QByteArray &body, qint64 cap,
                                 const std::vector<qsizetype> &pieces)
{
    ReplyInflater inflater(coding, cap);
    QByteArray out;
    qsizetype at = 0;
    auto feed = [&](qsizetype size) {
        const State before = inflater.state();
        const State state = inflater.feed(QByteArrayView(body).sliced(at, size), out);
        at += size;
        if (out.size() > cap + 1)
            fail("the body grew past the cap");
        if (state != inflater.state())
            fail("feed() answered another state than state()");
        if (before != State::Reading && state != before)
            fail("a state that is not Reading changed");
    };
    for (qsizetype piece : pieces)
        feed(qMin(piece, body.size() - at));
    feed(body.size() - at);
    const State state = inflater.finish();
    if (state == State::Reading && out.size() > cap)
        fail("a body past the cap inflated whole");
    return { state, out };
}

QByteArray deflateWith(const QByteArray &plain, int windowBits, int level, int strategy)
{
    z_stream z {};
    if (deflateInit2(&z, level, Z_DEFLATED, windowBits, 8, strategy) != Z_OK)
        fail("zlib does not open a deflater");
    QByteArray out(qsizetype(deflateBound(&z, uLong(plain.size()))) + 64, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.data()));
    z.avail_in = uInt(plain.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        fail("zlib does not deflate in one call");
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const uint8_t mode = input.ConsumeIntegral<uint8_t>();
    const int form = mode & 3;
    const Coding coding = form == 0 || (form == 3 && !(mode & 4)) ? Coding::Gzip : Coding::Deflate;
    const qint64 cap
        = (mode & 8) ? HttpManager::maxReplyBytes : input.ConsumeIntegralInRange<qint64>(0, 300000);

    int level = 0;
    int strategy = Z_DEFAULT_STRATEGY;
    int repeats = 1;
    uint8_t tampering = 0;
    uint16_t where = 0;
    if (form != 3) {
        level = input.ConsumeIntegralInRange(0, 9);
        const int strategies[] = { Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED };
        strategy = strategies[input.ConsumeIntegralInRange(0, 4)];
        repeats = input.ConsumeIntegralInRange(1, 600);
        tampering = input.ConsumeIntegralInRange<uint8_t>(0, 4);
        where = input.ConsumeIntegral<uint16_t>();
    }
    std::vector<qsizetype> pieces(input.ConsumeIntegralInRange<size_t>(0, 24));
    for (qsizetype &piece : pieces)
        piece = input.ConsumeIntegralInRange<qsizetype>(0, 70000);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray text(rest.data(), qsizetype(rest.size()));

    QByteArray body;
    QByteArray plain; // what the body inflates to when it is sound
    bool sound = false;
    if (form == 3) {
        body = text;
    } else {
        // At most about 1.5 MiB of plain text: past 1 MiB the inflater takes room for the
        // whole cap at once.
        plain = text.repeated(
            qMin<qsizetype>(repeats, 1 + 1536 * 1024 / qMax<qsizetype>(text.size(), 1)));
        const int windowBits = form == 0 ? 15 + 16 : form == 1 ? 15 : -15;
        body = deflateWith(plain, windowBits, level, strategy);
        sound = true;
        const auto at = [&] { return qsizetype(where) % body.size(); };
        if (tampering == 1 && !body.isEmpty()) {
            body.truncate(at()); // cut short: it never ends
            sound = false;
        } else if (tampering == 2 && !body.isEmpty()) {
            body[at()] = char(body.at(at()) ^ char(1 + (where >> 8) % 255));
            sound = false;
        } else if (tampering == 3) {
            body += QByteArray(1 + where % 8, char(where >> 8));
            sound = false;
        } else if (tampering == 4 && form == 0) {
            body += deflateWith(text, windowBits, level, strategy); // a second gzip member
            plain += text;
        }
    }

    const Outcome zlib = inflateWithZlib(coding, body, cap);
    const Outcome whole = inflateWithReplyInflater(coding, body, cap, {});
    const Outcome inPieces = inflateWithReplyInflater(coding, body, cap, pieces);
    if (whole.state != zlib.state)
        fail("the inflater and zlib disagree on the outcome");
    if (whole.bytes != zlib.bytes)
        fail("the inflater and zlib disagree on the bytes");
    if (inPieces.state != whole.state)
        fail("the body in pieces has another outcome than whole");
    if (inPieces.bytes != whole.bytes)
        fail("the body in pieces inflates to other bytes than whole");
    if (sound) {
        if (plain.size() > cap) {
            if (whole.state != State::TooLarge || whole.bytes != plain.left(qsizetype(cap + 1)))
                fail("a sound body past the cap is not told too large");
        } else if (whole.state != State::Reading || whole.bytes != plain) {
            fail("a sound body does not inflate to its plain text");
        }
    }
    return 0;
}
