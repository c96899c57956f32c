#pragma once
// CRC-32 of IEEE 802.3 (the checksum zlib computes), as carried in trading-socket headers.

#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

class CRC32
{
public:
    static quint32 compute(QByteArrayView bytes);
    // Takes byte values as signed or unsigned numbers (-128..255); any other value throws
    // std::invalid_argument("Invalid value in input: <value>").
    static quint32 compute(const QList<int> &values);
};
