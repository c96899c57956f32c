#pragma once
// Reading hand-written JSON fixtures into records, and writing records back as compact text.

#include <QByteArray>
#include <optional>

#include "services/bean/record_codec.h"

namespace fixture {

template <class R> std::optional<R> read(const char *json, codec::Error *error = nullptr)
{
    return codec::readText<R>(QByteArray(json), error);
}

template <class R> QByteArray written(const R &record) { return record.toJson().toJson(); }

} // namespace fixture
