/*
 * Ties the token and the two ends of the date range to their keys; the dates are plain text, with
 * no check here.
 */
#include "services/bean/req_statement.h"

const codec::Schema<ReqStatement> &ReqStatement::schema()
{
    static const auto s = codec::Schema<ReqStatement>()
                              .field("token", &ReqStatement::token)
                              .field("startDate", &ReqStatement::startDate)
                              .field("endDate", &ReqStatement::endDate);
    return s;
}
