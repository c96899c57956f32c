/*
 * Hands out request ids from a replaceable function, or from Qt's global random generator while
 * none is set.
 */
#include "utils/socket/msg_id_source.h"

#include <QRandomGenerator>

namespace {
std::function<qint64()> &source()
{
    static std::function<qint64()> fn;
    return fn;
}
} // namespace

qint64 MsgIdSource::next()
{
    if (source())
        return source()();
    return qint64(QRandomGenerator::global()->bounded(10000000));
}

void MsgIdSource::setSource(std::function<qint64()> fn) { source() = std::move(fn); }
