/*
 * Lays out four radio choices for fractions of a quantity and passes the chosen value, which is
 * the choice's position in the title list, to the callback. The choices are made once; on a
 * refresh only the first caption is set again, as the others are digits that read the same in each
 * language. That caption is reached through the first entry of m_choices, so the order of the list
 * matters.
 */
#include "pages/trade/trade_new/view/trade_quick_num_page.h"

#include <QHBoxLayout>
#include <QLabel>

#include "utils/translation/translate.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/widget_refresh.h"

TradeQuickNumPage::TradeQuickNumPage(int partIndex, std::function<void(int)> partBlock,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TradeQuickNumPage"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QStringList titles { tr_("全部"), QStringLiteral("1/2"), QStringLiteral("1/3"),
                               QStringLiteral("1/4") };
    RadioListTileSuper::Options options;
    options.spacing = 4;
    options.titleSize = 13;
    for (int value = 0; value < titles.size(); ++value) {
        auto *choice = new RadioListTileSuper(
            value, partIndex,
            [partBlock](int chosen) {
                if (partBlock)
                    partBlock(chosen);
            },
            titles.at(value), options, this);
        choice->setObjectName(QStringLiteral("part%1").arg(value));
        choice->setFocusPolicy(Qt::StrongFocus);
        m_choices << choice;
        row->addWidget(choice);
        // Stretch goes between the choices only, so the first and the last sit at the ends of the
        // row.
        if (value + 1 < titles.size())
            row->addStretch(1);
    }
    WidgetRefresh::attach(this, [this] { retranslate(); });
}

void TradeQuickNumPage::retranslate()
{
    if (auto *all = qobject_cast<QLabel *>(m_choices.first()->titleView()))
        all->setText(tr_("全部"));
}
