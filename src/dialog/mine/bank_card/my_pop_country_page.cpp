/*
 * Lists countries and regions by name in a pop-up and sends the tapped entry as an
 * EventPopCountryResult over the pop-up bus, which keeps the picker independent of the form that
 * shows it.
 */
#include "dialog/mine/bank_card/my_pop_country_page.h"

#include <QVBoxLayout>
#include <memory>

#include "dialog/trade/funds_form_parts.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "widgets/pop_toast_manager.h"

MyPopCountryPage::MyPopCountryPage(const QList<LoadCountryType> &rows, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("countryPicker"));
    QStringList texts;
    for (const LoadCountryType &row : rows)
        texts << row.name;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The index is a position in `texts`, filled from `rows` in the same order; sorting or
    // filtering only one of them would fire the wrong country.
    layout->addWidget(FundsFormParts::pickList(texts, [rows](int i) {
        eventPopBus().fire(EventPopCountryResult { std::make_shared<const LoadCountryType>(rows.at(i)) });
    }));
}

MyPopCountryPage *MyPopCountryPage::showAt(QWidget *anchor, const QList<LoadCountryType> &rows)
{
    auto *list = new MyPopCountryPage(rows);
    const QPoint at = PopToastManager::anchorOf(anchor);
    PopToastManager::instance()->buildUI(list, anchor, at.x(), at.y(),
                                         FundsFormParts::listHeight(rows.size(), 10), 0, 26, 220);
    return list;
}
