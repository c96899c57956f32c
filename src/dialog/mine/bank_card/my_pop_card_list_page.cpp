/*
 * Turns bank types into a pick list of their names and reports a tap as an EventPopBankResult on
 * the pop-up bus. The form that opened it gets no direct callback, so it has to listen on that
 * bus.
 */
#include "dialog/mine/bank_card/my_pop_card_list_page.h"

#include <QVBoxLayout>
#include <memory>

#include "dialog/trade/funds_form_parts.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "widgets/pop_toast_manager.h"

MyPopCardListPage::MyPopCardListPage(const QList<LoadBankType> &rows, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("bankPicker"));
    QStringList texts;
    for (const LoadBankType &row : rows)
        texts << row.name;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // `texts` follows the order of `rows`, so the tapped index fits both. The lambda keeps its own
    // copy of the list, so the caller's may go away.
    layout->addWidget(FundsFormParts::pickList(texts, [rows](int i) {
        eventPopBus().fire(EventPopBankResult { std::make_shared<const LoadBankType>(rows.at(i)) });
    }));
}

MyPopCardListPage *MyPopCardListPage::showAt(QWidget *anchor, const QList<LoadBankType> &rows)
{
    auto *list = new MyPopCardListPage(rows);
    const QPoint at = PopToastManager::anchorOf(anchor);
    PopToastManager::instance()->buildUI(list, anchor, at.x(), at.y(),
                                         FundsFormParts::listHeight(rows.size(), 10), 0, 26, 220);
    return list;
}
