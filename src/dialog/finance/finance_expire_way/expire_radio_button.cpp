/*
 * Lays out two radio rows, each followed by its explanation, and keeps the index of a row one
 * below the option code it stands for. Taps go to the callback given at construction, while the
 * marked option is set from outside through setGroupValue. Texts and colours are applied
 * separately, so they can be renewed without rebuilding the rows.
 */
#include "dialog/finance/finance_expire_way/expire_radio_button.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/trade/funds_form_parts.h"
#include "utils/translation/translate.h"
#include "widgets/radio_list_tile_super.h"

namespace {
// Translation keys, indexed by code minus one; applyTheme translates them anew on each run.
const char *const kTitles[2] = { "到期后自动续期", "到期后终止融资" };
const char *const kTexts[2] = { "到期方式1", "到期方式2" };
} // namespace

ExpireRadioButton::ExpireRadioButton(int groupValue, std::function<void(int)> onChanged,
                                     QWidget *parent)
    : QWidget(parent)
    , m_groupValue(groupValue)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (int i = 0; i < 2; ++i) {
        const int value = i + 1;
        m_titles[i] = FundsFormParts::label(nullptr, QString(), 14);
        QFont bold = m_titles[i]->font();
        bold.setBold(true);
        m_titles[i]->setFont(bold);
        RadioListTileSuper::Options options;
        options.activeColor = QColor(0xFFF4B019);
        options.spacing = 8;
        // The callback is passed without a move, because the second turn of the loop needs it
        // again.
        m_options[i] = new RadioListTileSuper(value, groupValue, onChanged, m_titles[i], options,
                                              this);
        m_options[i]->setObjectName(QStringLiteral("expireOption%1").arg(value));
        column->addWidget(m_options[i]);
        m_texts[i] = FundsFormParts::label(this, QString(), 12);
        m_texts[i]->setObjectName(QStringLiteral("expireText%1").arg(value));
        m_texts[i]->setWordWrap(true);
        m_texts[i]->setContentsMargins(26, 0, 0, 0);
        column->addWidget(m_texts[i]);
    }
    // Titles and explanations are still empty at this point; this call fills them.
    applyTheme();
}

// Both rows get the value, so marking one unmarks the other. A value other than 1 or 2 matches
// neither.
void ExpireRadioButton::setGroupValue(int groupValue)
{
    m_groupValue = groupValue;
    for (RadioListTileSuper *option : m_options)
        option->setGroupValue(groupValue);
}

RadioListTileSuper *ExpireRadioButton::option(int value) const
{
    // The check keeps the index inside the array: 1 gives m_options[0], 2 gives m_options[1], and
    // 3 gives a null pointer that the caller has to expect.
    return value == 1 || value == 2 ? m_options[value - 1] : nullptr;
}

void ExpireRadioButton::applyTheme()
{
    const QxColorConfig colors;
    for (int i = 0; i < 2; ++i) {
        m_titles[i]->setText(tr_(kTitles[i]));
        FundsFormParts::setColor(m_titles[i], colors.color39);
        m_texts[i]->setText(tr_(kTexts[i]));
        FundsFormParts::setColor(m_texts[i], colors.color44);
    }
}
