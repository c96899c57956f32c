#pragma once
// Fields of the financing records sub-page: the contracts as listed, the selected one with its
// status code and its last trading day, and the refresh control.

#include <QList>
#include <QString>
#include <optional>

#include "pages/mine/mine_finance_record/resp_finance_record.h"
#include "widgets/btn_info.h"

struct FinanceRecordState
{
    QList<RespFinanceRecord> modelList; // the table's rows, in the server's order
    QString selectedStatus; // statusVal of the selected row; "" when none is selected
    // The selected contract's last trading day as the server sent it; "" until its reply came.
    QString lastTradeDate;
    std::optional<RespFinanceRecord> selectedRecord; // kept across reloads
    BtnInfo refreshBtn { .title = QStringLiteral("刷新"),
                         .image = QStringLiteral("assets/images/list_icon_refresh.png"),
                         .hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png"),
                         .imageWidth = 18 };
};
