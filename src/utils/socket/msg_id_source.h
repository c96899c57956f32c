#pragma once
// Source of the request ids of order and cancel requests: a uniform draw from 0 to
// 9,999,999 per request. Tests replace it to get byte-exact frames.

#include <QtGlobal>
#include <functional>

class MsgIdSource
{
public:
    static qint64 next();
    // An empty function restores the random draw.
    static void setSource(std::function<qint64()> source);
};
