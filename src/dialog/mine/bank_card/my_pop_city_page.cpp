/*
 * Offers the given cities by label and announces the tapped one as an EventPopCityResult on the
 * pop-up bus. The caller passes the rows in, so narrowing them to a province is the caller's part.
 */
#include "dialog/mine/bank_card/my_pop_city_page.h"

#include <QVBoxLayout>
#include <memory>

#include "dialog/trade/funds_form_parts.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "widgets/pop_toast_manager.h"

MyPopCityPage::MyPopCityPage(const QList<CityModel> &rows, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cityPicker"));
    QStringList texts;
    for (const CityModel &row : rows)
        texts << row.label;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FundsFormParts::pickList(texts, [rows](int i) {
        // The event carries its own shared copy of the city, which a receiver can keep after the
        // picker is gone.
        eventPopBus().fire(EventPopCityResult { std::make_shared<const CityModel>(rows.at(i)) });
    }));
}

MyPopCityPage *MyPopCityPage::showAt(QWidget *anchor, const QList<CityModel> &rows)
{
    auto *list = new MyPopCityPage(rows);
    const QPoint at = PopToastManager::anchorOf(anchor);
    PopToastManager::instance()->buildUI(list, anchor, at.x(), at.y(),
                                         FundsFormParts::listHeight(rows.size(), 9), 0, 26, 220);
    return list;
}
