/*
 * Lays out two radio tiles side by side and hands both the same change callback. A tile's value is
 * also its index in m_options, which is how option finds it. The selected value is the one given
 * at construction; nothing here updates it after a tap.
 */
#include "pages/setting/select_language_page.h"

#include <QHBoxLayout>

#include "widgets/radio_list_tile_super.h"

SelectLanguagePage::SelectLanguagePage(int selected, std::function<void(int)> onChanged,
                                       QWidget *parent)
    : QWidget(parent)
    , m_selected(selected)
{
    setObjectName(QStringLiteral("SelectLanguagePage"));
    setFixedHeight(30);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(60, 0, 120, 0);
    row->setSpacing(0);
    const QString labels[2] = { QStringLiteral("简体中文"), QStringLiteral("English") };
    for (int value = 0; value < 2; ++value) {
        m_options[value] = new RadioListTileSuper(value, selected, onChanged, labels[value],
                                                  RadioListTileSuper::Options(), this);
        m_options[value]->setObjectName(QStringLiteral("languageOption_%1").arg(value));
        row->addWidget(m_options[value], 1);
    }
}

// Values other than 0 and 1 give null, so callers must test the result.
RadioListTileSuper *SelectLanguagePage::option(int value) const
{
    return value == 0 || value == 1 ? m_options[value] : nullptr;
}
