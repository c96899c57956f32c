#pragma once
// One choice of the financing configuration (a period, a ratio, or the warning or close-out
// line that belongs to a ratio), and the reading of the configuration's lists.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ConfigurationItem
{
    QString id; // "ID"
    QString content; // "Content"

    QUORVEX_RECORD(ConfigurationItem)

    // The list under `key` of the configuration `data`; none when the list is absent, is not
    // a list, or holds an item without "ID" and "Content" as texts.
    static std::optional<QList<ConfigurationItem>> listOf(const QJsonValue &data,
                                                          const QString &key);

    // The line of the ratio whose content is `ratio`: the content of the last item whose id
    // equals it, or "" when none does.
    static QString lineOf(const QList<ConfigurationItem> &lines, const QString &ratio);
};
