/*
 * Binds the amounts and the rate to their keys, without fallbacks. `levleRecordId` is a double as
 * well, which holds whole numbers exactly only up to 2^53.
 */
#include "services/bean/fx_cash_model.h"

const codec::Schema<FxCashModel> &FxCashModel::schema()
{
    static const auto s = codec::Schema<FxCashModel>()
                              .field("currentCash", &FxCashModel::currentCash)
                              .field("interest", &FxCashModel::interest)
                              .field("withDrawcash", &FxCashModel::withDrawcash)
                              .field("remainderCash", &FxCashModel::remainderCash)
                              .field("levleRecordId", &FxCashModel::levleRecordId);
    return s;
}
