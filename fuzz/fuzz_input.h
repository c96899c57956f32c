#pragma once
// Splits a fuzz input into a stream and the sizes of the reads that deliver it, so the
// decoders see the bytes as a TCP peer could hand them over.

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <functional>

inline void feedInChunks(const uint8_t *data, size_t size,
                         const std::function<void(QByteArrayView)> &feed)
{
    if (size == 0)
        return;
    // The first byte seeds the read sizes; the rest is the stream.
    uint32_t state = data[0] * 2654435761u + 1;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    size_t left = size - 1;
    while (left > 0) {
        state = state * 1103515245u + 12345u;
        const uint32_t pick = (state >> 16) % 4;
        size_t chunk = pick == 0 ? 1 : pick == 1 ? 1 + (state >> 8) % 16 : pick == 2 ? 1460 : left;
        if (chunk > left)
            chunk = left;
        feed(QByteArrayView(bytes, qsizetype(chunk)));
        bytes += chunk;
        left -= chunk;
    }
}
