#pragma once
// Reading hand-written JSON fixtures into records, and writing records back as compact text.

#include <QByteArray>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>

#include "services/bean/record_codec.h"

namespace fixture {

template <class R> std::optional<R> read(const char *json, codec::Error *error = nullptr)
{
    return codec::readText<R>(QByteArray(json), error);
}

// Each JSON text is refused, the error naming the path given beside it.
template <class R>
void expectRefused(std::initializer_list<std::pair<const char *, const char *>> cases)
{
    for (const auto &[json, path] : cases) {
        SCOPED_TRACE(json);
        codec::Error error;
        EXPECT_FALSE(read<R>(json, &error));
        EXPECT_EQ(error.path, path);
    }
}

template <class R> QByteArray written(const R &record) { return record.toJson().toJson(); }

} // namespace fixture
