/*
 * Turns configured choices into a pick list and places it under a form's box. build() returns a
 * list that show() then hands to the pop-up layer.
 */
#include "pages/mine/finance_apply/finance_pop_list.h"

#include <QLabel>
#include <QStringList>

#include "dialog/trade/funds_form_parts.h"
#include "widgets/pop_toast_manager.h"

namespace FinancePopList {

QWidget *build(const QList<ConfigurationItem> &items, int pixelSize,
               std::function<void(int)> chosen)
{
    QStringList texts;
    for (const ConfigurationItem &item : items)
        texts << item.content;
    QWidget *list = FundsFormParts::pickList(texts, std::move(chosen));
    for (QLabel *row : list->findChildren<QLabel *>(QStringLiteral("pickRow"))) {
        QString sheet = row->styleSheet();
        // Relies on the exact text "font-size:13px" in the row's sheet; if pickList() writes it
        // differently, the size silently stays as it was.
        sheet.replace(QStringLiteral("font-size:13px"),
                      QStringLiteral("font-size:%1px").arg(pixelSize));
        row->setStyleSheet(sheet);
    }
    return list;
}

void show(QWidget *list, QWidget *anchor, int height, int width)
{
    // The 26 passed below is the height of a FinanceBox, so the list starts at its lower edge.
    const QPoint at = PopToastManager::anchorOf(anchor);
    PopToastManager::instance()->buildUI(list, anchor, at.x(), at.y(), height, 0, 26, width);
}

} // namespace FinancePopList
