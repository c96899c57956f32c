/*
 * Shows a caption beside a line edit and mirrors the edit's text with a text controller. Typing is
 * written to the controller, and a change of the controller is written back to the edit. Whenever
 * the texts are set in the current language, the box is sized anew to its hint.
 */
#include "pages/trade/option/option_search_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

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
    m_edit->setFixedSize(kMinEditWidth, 26);
    m_edit->setText(controller.text());
    row->addWidget(m_edit);
    kit::TextController *source = &controller;
    // textEdited comes from the user's typing alone, not from setText(), so the write-back below
    // cannot loop into the controller.
    connect(m_edit, &QLineEdit::textEdited, source,
            [source](const QString &text) { source->setText(text); });
    connect(source, &kit::TextController::changed, m_edit, [this, source] {
        // Equal text is left alone: setText() would throw the cursor to the end while the user
        // types in the middle.
        if (m_edit->text() != source->text())
            m_edit->setText(source->text());
    });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

void OptionSearchField::applyTheme()
{
    m_label->setText(tr_(m_labelKey));
    m_edit->setPlaceholderText(tr_(m_hintKey));
    // The box keeps its width, or widens as far as its hint needs to read whole ("Enter
    // contract number"): the text's margins, the frame and the line edit's own inner margin.
    m_edit->ensurePolished();
    QStyleOptionFrame option;
    option.initFrom(m_edit);
    option.rect = QRect(0, 0, kMinEditWidth, m_edit->height());
    option.lineWidth = m_edit->hasFrame()
        ? m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_edit)
        : 0;
    // What the style takes from a 150-wide box. If it leaves 146, the frame is 4, and a hint of
    // 160 without text margins gives 160 + 4 + 4 = 168; a hint of 100 gives 108, so the box stays
    // at 150.
    const int frame = kMinEditWidth
        - m_edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, m_edit).width();
    const QMargins margins = m_edit->textMargins();
    const int hint = m_edit->fontMetrics().horizontalAdvance(m_edit->placeholderText());
    m_edit->setFixedWidth(
        std::max(kMinEditWidth, hint + frame + margins.left() + margins.right() + 4));
}
