#pragma once
// The account-opening selection lists (bank types, country types), loaded at start-up.

#include <QJsonObject>
#include <functional>

class LoadInitApi
{
public:
    // On success hands over the map under "data" of the envelope's data: the JSON of a
    // LoadInitConfig ("banktype", "countrytype"). A failure only writes the start-up log.
    // `onError`: the lists could not be had (refused, or a reply without them).
    static void getLoadConfigInfo(std::function<void(const QJsonObject &)> onSuccess,
                                  std::function<void()> onError = nullptr);
};
