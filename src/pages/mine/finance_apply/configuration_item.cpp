/*
 * Reads the lists of the financing configuration from JSON and looks up the line that belongs to a
 * ratio.
 */
#include "pages/mine/finance_apply/configuration_item.h"

#include <QJsonArray>
#include <QJsonObject>

const codec::Schema<ConfigurationItem> &ConfigurationItem::schema()
{
    using R = ConfigurationItem;
    static const auto s
        = codec::Schema<R>().field("ID", &R::id).field("Content", &R::content);
    return s;
}

std::optional<QList<ConfigurationItem>> ConfigurationItem::listOf(const QJsonValue &data,
                                                                  const QString &key)
{
    const QJsonValue value = data.toObject().value(key);
    if (!value.isArray())
        return std::nullopt;
    QList<ConfigurationItem> items;
    // One unreadable item refuses the whole list, so callers do not get a partial one. An empty
    // array is still valid and gives an empty list.
    for (const QJsonValue &v : value.toArray()) {
        if (!v.isObject())
            return std::nullopt;
        std::optional<ConfigurationItem> item = fromJson(v.toObject());
        if (!item)
            return std::nullopt;
        items << *item;
    }
    return items;
}

QString ConfigurationItem::lineOf(const QList<ConfigurationItem> &lines, const QString &ratio)
{
    QString line;
    // The loop runs on after a match, which is what makes the last of several equal ids win.
    for (const ConfigurationItem &item : lines) {
        if (item.id == ratio)
            line = item.content;
    }
    return line;
}
