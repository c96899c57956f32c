/*
 * Registers all four members through text() instead of field(), `id` and `money` included. Both
 * are therefore strings here and must be converted before any arithmetic or numeric comparison.
 */
#include "services/bean/my_transfer_list_model.h"

const codec::Schema<MyTransferListModel> &MyTransferListModel::schema()
{
    static const auto s = codec::Schema<MyTransferListModel>()
                              .text("id", &MyTransferListModel::id)
                              .text("organCode", &MyTransferListModel::organCode)
                              .text("name", &MyTransferListModel::name)
                              .text("money", &MyTransferListModel::money);
    return s;
}
