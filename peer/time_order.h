#pragma once
// Every list the broker serves runs in one time order, newest first, the rows the account was
// seeded with and those booked since alike: a list is put in that order where it is served, by
// the time its rows carry ("yyyy-MM-dd HH:mm:ss", or a date "yyyy-MM-dd"). Rows of the same time
// keep the order they are kept in; a row without a time goes last.

#include <QJsonArray>
#include <QStringList>

namespace peer {

// The rows newest first by their time: the text of the first of `timeKeys` a row holds.
QJsonArray newestFirst(const QJsonArray &rows, const QStringList &timeKeys);

} // namespace peer
