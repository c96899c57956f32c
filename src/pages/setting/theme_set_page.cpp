/*
 * Lays out the two theme options side by side with equal stretch and hands the same callback to
 * both. The selection is fixed at construction, so another choice is shown by building a new page.
 */
#include "pages/setting/theme_set_page.h"

#include <QHBoxLayout>

#include "utils/translation/translate.h"
#include "widgets/radio_list_tile_super.h"

ThemeSetPage::ThemeSetPage(int selected, std::function<void(int)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_selected(selected)
{
    setObjectName(QStringLiteral("ThemeSetPage"));
    setFixedHeight(30);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(60, 0, 120, 0);
    row->setSpacing(0);
    const char *labels[2] = { "深色模式", "浅色模式" };
    // The loop value is the label's position, the array index and the option's value at once, so
    // reordering the labels would change their meaning.
    for (int value = 0; value < 2; ++value) {
        m_options[value] = new RadioListTileSuper(value, selected, onChanged, tr_(labels[value]),
                                                  RadioListTileSuper::Options(), this);
        m_options[value]->setObjectName(QStringLiteral("themeOption_%1").arg(value));
        row->addWidget(m_options[value], 1);
    }
}

RadioListTileSuper *ThemeSetPage::option(int value) const
{
    return value == 0 || value == 1 ? m_options[value] : nullptr;
}
