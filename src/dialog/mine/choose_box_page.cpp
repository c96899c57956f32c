/*
 * Wraps one RadioListTileSuper in a widget of fixed width and forwards value and group choice to
 * it. No second copy of the choice is kept here, so wrapper and tile cannot disagree.
 */
#include "dialog/mine/choose_box_page.h"

#include <QHBoxLayout>

#include "widgets/radio_list_tile_super.h"

ChooseBoxPage::ChooseBoxPage(const QString &label, int width, int value, int groupValue,
                             std::function<void(int)> onChanged, QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(width);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    RadioListTileSuper::Options options;
    options.titleSize = 14;
    // `onChanged` goes straight to the tile; this wrapper does not see the tap.
    m_tile = new RadioListTileSuper(value, groupValue, std::move(onChanged), label, options, this);
    layout->addWidget(m_tile);
}

int ChooseBoxPage::value() const
{
    return m_tile->value();
}

int ChooseBoxPage::groupValue() const
{
    return m_tile->groupValue();
}

void ChooseBoxPage::setGroupValue(int groupValue)
{
    m_tile->setGroupValue(groupValue);
}
