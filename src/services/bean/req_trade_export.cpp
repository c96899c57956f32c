/*
 * Ties the optional export filters to their keys.
 */
#include "services/bean/req_trade_export.h"

const codec::Schema<ReqTradeExport> &ReqTradeExport::schema()
{
    // These keys differ from the list requests: `dateStart`, `dateEnd` and `codeOrName` with a
    // capital N.
    static const auto s = codec::Schema<ReqTradeExport>()
                              .field("dateStart", &ReqTradeExport::dateStart)
                              .field("dateEnd", &ReqTradeExport::dateEnd)
                              .field("codeOrName", &ReqTradeExport::codeOrName)
                              .field("userid", &ReqTradeExport::userid);
    return s;
}
