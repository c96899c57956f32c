/*
 * Ties a statement's date and name to their keys; both fall back to an empty text.
 */
#include "services/bean/resp_statement.h"

const codec::Schema<RespStatement> &RespStatement::schema()
{
    static const auto s = codec::Schema<RespStatement>()
                              .field("date", &RespStatement::date, QString())
                              .field("name", &RespStatement::name, QString());
    return s;
}
