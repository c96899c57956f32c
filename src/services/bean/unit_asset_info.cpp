/*
 * Maps the assets of one currency, two texts and twenty doubles, between JSON and the record.
 * Every member has an entry and none names a fallback. There are no separate members for live
 * figures, so a recomputed value in a copy takes the place of the server's value in the same
 * member.
 */
#include "services/bean/unit_asset_info.h"

const codec::Schema<UnitAssetInfo> &UnitAssetInfo::schema()
{
    // Spelling varies from key to key: `totalyk` and `frozencash` are all lower case,
    // `lastdayFrozenCash` and `todayDeposit` are not. JSON keys are case-sensitive, so tidying a
    // string here would break the match with the reply.
    static const auto s = codec::Schema<UnitAssetInfo>()
                              .field("accountno", &UnitAssetInfo::accountno)
                              .field("currency", &UnitAssetInfo::currency)
                              .field("currentCash", &UnitAssetInfo::currentCash)
                              .field("wccash", &UnitAssetInfo::wccash)
                              .field("fycash", &UnitAssetInfo::fycash)
                              .field("netIncome", &UnitAssetInfo::netIncome)
                              .field("totalValue", &UnitAssetInfo::totalValue)
                              .field("totalValuecy", &UnitAssetInfo::totalValuecy)
                              .field("riskRate", &UnitAssetInfo::riskRate)
                              .field("totalyk", &UnitAssetInfo::totalyk)
                              .field("holdyk", &UnitAssetInfo::holdyk)
                              .field("todayyk", &UnitAssetInfo::todayyk)
                              .field("realcash", &UnitAssetInfo::realcash)
                              .field("lastdaycash", &UnitAssetInfo::lastdaycash)
                              .field("todayDeposit", &UnitAssetInfo::todayDeposit)
                              .field("todayWithdrawal", &UnitAssetInfo::todayWithdrawal)
                              .field("wtbzj", &UnitAssetInfo::wtbzj)
                              .field("frozencash", &UnitAssetInfo::frozencash)
                              .field("levelnum", &UnitAssetInfo::levelnum)
                              .field("lastdayFrozenCash", &UnitAssetInfo::lastdayFrozenCash)
                              .field("transfercash", &UnitAssetInfo::transfercash)
                              .field("totalTransfercash", &UnitAssetInfo::totalTransfercash);
    // The static lives until the program ends, so the returned reference stays valid after the
    // call.
    return s;
}
