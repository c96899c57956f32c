#include "pages/trade/option/option_search_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "kit/text_controller.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

OptionSearchField::OptionSearchField(const char *label, const char *hint,
                                     kit::TextController &controller, QWidget *parent)
    : QWidget(parent)
    , m_labelKey(label)
    , m_hintKey(hint)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    row->addWidget(m_label);
    m_edit = new QLineEdit(this);
    m_edit->setMaxLength(kMaxLength);
    m_edit->setFixedSize(150, 26);
    m_edit->setText(controller.text());
    row->addWidget(m_edit);
    kit::TextController *source = &controller;
    connect(m_edit, &QLineEdit::textEdited, source,
            [source](const QString &text) { source->setText(text); });
    connect(source, &kit::TextController::changed, m_edit, [this, source] {
        if (m_edit->text() != source->text())
            m_edit->setText(source->text());
    });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

void OptionSearchField::applyTheme()
{
    m_label->setText(tr_(m_labelKey));
    m_edit->setPlaceholderText(tr_(m_hintKey));
}
