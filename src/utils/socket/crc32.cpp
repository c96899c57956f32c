/*
 * Wraps zlib's running checksum; the list overload first packs its numbers into bytes, then uses
 * the view overload.
 */
#include "utils/socket/crc32.h"

#include <stdexcept>
#include <string>
#include <zlib.h>

quint32 CRC32::compute(QByteArrayView bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto *data = reinterpret_cast<const Bytef *>(bytes.data());
    qsizetype left = bytes.size();
    while (left > 0) {
        // zlib takes a 32-bit length, so longer input goes in 1 GiB pieces, each continuing the
        // previous crc.
        const uInt chunk = uInt(qMin<qsizetype>(left, 1 << 30));
        crc = crc32(crc, data, chunk);
        data += chunk;
        left -= chunk;
    }
    return quint32(crc);
}

quint32 CRC32::compute(const QList<int> &values)
{
    QByteArray bytes;
    bytes.reserve(values.size());
    for (int v : values) {
        if (v < -128 || v > 255)
            throw std::invalid_argument("Invalid value in input: " + std::to_string(v));
        // -1 and 255 both become 0xFF.
        bytes.append(char(quint8(v)));
    }
    return compute(QByteArrayView(bytes));
}
