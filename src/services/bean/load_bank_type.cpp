/*
 * Binds a bank type to its keys. `sort` is only carried as a value; nothing here orders the list
 * by it.
 */
#include "services/bean/load_bank_type.h"

const codec::Schema<LoadBankType> &LoadBankType::schema()
{
    static const auto s = codec::Schema<LoadBankType>()
                              .field("id", &LoadBankType::id)
                              .field("name", &LoadBankType::name)
                              .field("code", &LoadBankType::code)
                              .field("sort", &LoadBankType::sort);
    return s;
}
