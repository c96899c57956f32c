/*
 * Shows provinces by label and fires the whole tapped ProvinceModel as an EventPopProvinceResult,
 * so a listener gets the model itself and not just the text of the row.
 */
#include "dialog/mine/bank_card/my_pop_province_page.h"

#include <QVBoxLayout>
#include <memory>

#include "dialog/trade/funds_form_parts.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "widgets/pop_toast_manager.h"

MyPopProvincePage::MyPopProvincePage(const QList<ProvinceModel> &rows, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("provincePicker"));
    QStringList texts;
    for (const ProvinceModel &row : rows)
        texts << row.label;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FundsFormParts::pickList(texts, [rows](int i) {
        // at() needs an index inside the list, which holds because one text was added for each
        // row. The model is copied into the event and does not point back into the picker.
        eventPopBus().fire(EventPopProvinceResult { std::make_shared<const ProvinceModel>(rows.at(i)) });
    }));
}

MyPopProvincePage *MyPopProvincePage::showAt(QWidget *anchor, const QList<ProvinceModel> &rows)
{
    auto *list = new MyPopProvincePage(rows);
    const QPoint at = PopToastManager::anchorOf(anchor);
    PopToastManager::instance()->buildUI(list, anchor, at.x(), at.y(),
                                         FundsFormParts::listHeight(rows.size(), 10), 0, 26, 220);
    return list;
}
