/*
 * Binds a transfer to its JSON keys, each of them required. The amount must be a JSON number: 100
 * and 12.5 pass, while "100" as text fails with the path "money".
 */
#include "services/bean/req_account_transfer.h"

const codec::Schema<ReqAccountTransfer> &ReqAccountTransfer::schema()
{
    static const auto s = codec::Schema<ReqAccountTransfer>()
                              .field("sourceid", &ReqAccountTransfer::sourceid)
                              .field("targetid", &ReqAccountTransfer::targetid)
                              .field("money", &ReqAccountTransfer::money)
                              .field("mark", &ReqAccountTransfer::mark)
                              .field("currency", &ReqAccountTransfer::currency);
    return s;
}
