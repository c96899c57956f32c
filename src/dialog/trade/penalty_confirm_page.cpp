/*
 * Asks the user to confirm an application that costs a penalty, and sees that application through
 * to its outcome. The constructor builds the rows with empty captions, and applyTheme fills in
 * words, colours and widths, so it can run again when the look or language changes. A subclass
 * supplies send; submit locks the page, calls it and acts on the reported outcome. The flag
 * m_submitting links submit and cancel: while it is set, neither a second application nor a way
 * back is possible from this page.
 */
#include "dialog/trade/penalty_confirm_page.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
using kit::toast;

// A caption that leaves its figure too little room on the line is broken at its last blank
// that fits, so that the caption and the figure both read whole.
QString penaltyRowCaption(QLabel *label, const QString &caption, QLabel *figure, int content)
{
    // Polishing comes first, so that the widths below are measured with the fonts the style gives
    // the labels.
    label->ensurePolished();
    figure->ensurePolished();
    const QFontMetrics metrics = label->fontMetrics();
    // The figure is kept whole and the caption gets the rest, less a gap of 12: with 320 of
    // content and a figure 120 wide, 188 remain.
    const int room = content - figure->fontMetrics().horizontalAdvance(figure->text()) - 12;
    if (metrics.horizontalAdvance(caption) <= room)
        return caption;
    // Tries the blanks from right to left, so the first line is as long as it can be. "Cash after
    // penalty" with room for "Cash after" breaks before "penalty". If no blank leaves a fitting
    // first line, the caption is returned unbroken.
    for (qsizetype blank = caption.trimmed().lastIndexOf(QLatin1Char(' ')); blank > 0;
         blank = caption.lastIndexOf(QLatin1Char(' '), blank - 1)) {
        if (metrics.horizontalAdvance(caption.left(blank)) <= room)
            return caption.left(blank) + QLatin1Char('\n') + caption.mid(blank + 1);
    }
    return caption;
}
} // namespace

PenaltyConfirmPage::PenaltyConfirmPage(const Texts &texts, const QStringList &figures,
                                       std::function<void()> closeForm, QWidget *parent)
    : QWidget(parent)
    , m_texts(texts)
    , m_figures(figures)
    , m_closeForm(std::move(closeForm))
{
    setObjectName(QString::fromLatin1(texts.objectName));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_head = new MyAlertHeadPage(
        tr_(texts.title), [this] { cancel(); }, this);
    column->addWidget(m_head);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 16, 20, 20);
    body->setSpacing(10);
    column->addLayout(body);
    m_text = FundsFormParts::label(this, QString(), 13, "penaltyText");
    m_text->setWordWrap(true);
    body->addWidget(m_text);
    for (int i = 0; i < 5; ++i) {
        auto *row = new QHBoxLayout;
        QLabel *label = FundsFormParts::label(this, QString(), 13);
        // value(i) gives an empty text when fewer than five figures were passed, where an index
        // would be out of range.
        QLabel *figure = FundsFormParts::label(this, m_figures.value(i), 13);
        figure->setObjectName(QStringLiteral("figure%1").arg(i));
        row->addWidget(label);
        if (texts.figuresRight) {
            figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row->addStretch(1);
            row->addWidget(figure);
        } else {
            row->setSpacing(10);
            row->addWidget(figure);
            row->addStretch(1);
        }
        m_rowLabels << label;
        m_rowFigures << figure;
        body->addLayout(row);
    }
    m_note = FundsFormParts::label(this, QString(), 12);
    m_note->setWordWrap(true);
    body->addWidget(m_note);
    m_question = FundsFormParts::label(this, QString(), 13, "question");
    m_question->setWordWrap(true);
    body->addWidget(m_question);
    QHBoxLayout *buttons = FundsFormParts::cancelSubmitRow(this, &m_cancel, &m_submit);
    body->addSpacing(6);
    body->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &PenaltyConfirmPage::cancel);
    connect(m_submit, &QPushButton::clicked, this, &PenaltyConfirmPage::submit);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

// The page's submit button is named to the overlay as the confirming one.
void PenaltyConfirmPage::present(PenaltyConfirmPage *page)
{
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    options.confirmation = true;
    options.confirmButton = page->m_submit;
    kit::Overlay::present(page, options);
}

void PenaltyConfirmPage::cancel()
{
    // Not while the application is out: its outcome decides what the form beneath does.
    if (!m_submitting)
        kit::Overlay::dismiss(this);
}

void PenaltyConfirmPage::submit()
{
    // The flag stops a second call while the first application is still out, whatever the state of
    // the button.
    if (m_submitting)
        return;
    m_submitting = true;
    m_submit->setEnabled(false);
    m_cancel->setEnabled(false);
    // The page may be destroyed before the outcome arrives. The callback therefore holds a guarded
    // pointer, and its own copy of closeForm, which can still close the form without the page.
    QPointer<PenaltyConfirmPage> self(this);
    std::function<void()> closeForm = m_closeForm;
    send([self, closeForm](const ChangeOutcome &outcome) {
        // A refusal is the one outcome that unlocks the page, so the user can try again or go
        // back.
        if (outcome.isRefused() && self) {
            self->m_submitting = false;
            self->m_submit->setEnabled(true);
            self->m_cancel->setEnabled(true);
            toast(outcome.message());
            return;
        }
        if (outcome.isUnknown()) {
            // The application may have been carried out: nothing offers a second press; the
            // user starts again from the reloaded figures.
            toast(outcome.message());
            eventbus().fire(EventAssetRefresh {});
        } else if (outcome.isDone()) {
            toast(tr_("提交成功"));
        } else {
            // Reached by a refusal whose page is already gone: the message is still shown, but the
            // form beneath stays open.
            toast(outcome.message());
            return;
        }
        // Tested again here, because the page may have gone while the application was out.
        if (self)
            kit::Overlay::dismiss(self);
        if (closeForm)
            closeForm();
    });
}

void PenaltyConfirmPage::applyTheme()
{
    // Never narrower than the header needs: a longer translated title reads whole.
    const int width = m_texts.widerInEnglish && Messages::instance()->isEnglish() ? 420 : 360;
    // The title is set before the width is worked out, because the header's size hint depends on
    // it. A header needing 410 widens a page of 360 to 410.
    m_head->setTitle(tr_(m_texts.title));
    setFixedWidth(std::max(width, m_head->minimumSizeHint().width()));
    FundsFormParts::paintPanel(this);
    const QxColorConfig colors;
    m_text->setText(tr_(m_texts.text));
    FundsFormParts::setColor(m_text, colors.color39);
    // The local `width` hides the method, hence the qualified call. It reads the width just fixed
    // above: 360 leaves 320 for a row.
    const int content = QWidget::width() - 40; // the body's margins
    for (int i = 0; i < 5; ++i) {
        m_rowLabels[i]->setText(penaltyRowCaption(m_rowLabels[i], tr_(m_texts.rowKeys[i]),
                                                  m_rowFigures[i], content));
        FundsFormParts::setColor(m_rowLabels[i], colors.color37);
        FundsFormParts::setColor(m_rowFigures[i], QColor(0xFFF4B019));
    }
    m_note->setText(tr_("*以上均为预估金额，以审核结果为准"));
    FundsFormParts::setColor(m_note, colors.color44);
    m_question->setText(tr_(m_texts.question));
    FundsFormParts::setColor(m_question, colors.color39);
    m_cancel->setColors(colors.color45, colors.color39);
    m_submit->setColors(QColor(0xFFF4B019), QColor(0xFF222222));
    // New texts and line breaks change the height, so the page is resized last.
    adjustSize();
}
