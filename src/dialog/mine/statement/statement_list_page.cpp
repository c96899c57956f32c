/*
 * Shows one row for each statement and reports a pressed send button by its row index through
 * onSend. Each new list is copied and the rows are built again from nothing, so m_modelList,
 * m_dates and m_sends keep the same order and length. A language change only renames the existing
 * buttons. Date colours are chosen while a row is built, so a theme change reaches them with the
 * next setModelList().
 */
#include "dialog/mine/statement/statement_list_page.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "common/tool/theme_utils.h"
#include "kit/drag_scroll.h"
#include "utils/translation/translate.h"

namespace {

// Gives the form style sheets take, without alpha: 0xFF292D32 becomes "#292d32". The colours
// passed here are opaque, so nothing is lost.
QString colorName(QRgb rgb) { return QColor::fromRgba(rgb).name(); }

} // namespace

StatementListPage::StatementListPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StatementListPage"));
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("statementLine"));
    m_line->setFixedHeight(1);
    m_line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(colorName(kLine)));
    column->addWidget(m_line);
    m_scroll = new QScrollArea(this);
    kit::DragScroll::enable(m_scroll);
    m_scroll->setObjectName(QStringLiteral("statementRows"));
    m_scroll->setFixedHeight(kListHeight);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_body = new QWidget(m_scroll);
    m_body->setObjectName(QStringLiteral("statementBody"));
    // The id selector keeps the rule on this widget; a bare declaration would also apply to the
    // rows and labels inside it.
    m_body->setStyleSheet(QStringLiteral("#statementBody { background: transparent; }"));
    m_rows = new QVBoxLayout(m_body);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // The stretch stays the last item and takes the spare height, so a short list sits at the top:
    // three rows fill 96 of the 320 pixels.
    m_rows->addStretch(1);
    m_scroll->setWidget(m_body);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px;"
                       " min-height: 24px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(colorName(0xFF4A4F57)));
    column->addWidget(m_scroll);
    rebuild();
}

void StatementListPage::setModelList(const QList<RespStatement> &modelList)
{
    m_modelList = modelList;
    rebuild();
}

void StatementListPage::rebuild()
{
    // Each label's parent is its row, so deleting the row takes the label and the button with it.
    // The deletion is deferred because a rebuild can be reached from a click on one of these
    // buttons, which must outlive its own signal.
    for (QLabel *label : std::as_const(m_dates))
        label->parentWidget()->deleteLater();
    m_dates.clear();
    m_sends.clear();
    m_line->setVisible(!m_modelList.isEmpty());
    for (int i = 0; i < m_modelList.size(); ++i) {
        const QString date = m_modelList.at(i).date;
        auto *row = new QWidget(m_body);
        row->setObjectName(QStringLiteral("statementRow%1").arg(i));
        row->setFixedHeight(kRowHeight);
        // The numbered id limits the border to the row itself; without a selector the label and
        // the button would get one too.
        row->setStyleSheet(QStringLiteral("#statementRow%1 { border-bottom: 1px solid %2; }")
                               .arg(i)
                               .arg(colorName(kLine)));
        // Makes a plain QWidget paint its style sheet box, which the bottom border needs.
        row->setAttribute(Qt::WA_StyledBackground);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(4, 0, 4, 0);
        auto *label = new QLabel(date.isEmpty() ? QStringLiteral("--") : date, row);
        label->setTextFormat(Qt::PlainText);
        // The list keeps its dark look in both themes, but for the dates: their pale grey would
        // vanish on the light panel, where they take the theme's text colour.
        const QColor dateColor
            = ThemeUtils::isDark() ? QColor::fromRgba(kDate) : QxColorConfig().color39;
        label->setStyleSheet(QStringLiteral("color: %1;").arg(dateColor.name()));
        line->addWidget(label, 1);
        auto *send = new QPushButton(tr_("发送"), row);
        send->setObjectName(QStringLiteral("statementSend%1").arg(i));
        send->setFixedHeight(24);
        send->setMinimumWidth(56);
        send->setCursor(Qt::PointingHandCursor);
        send->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                                           " border-radius: 2px; padding: 0 10px; }"
                                           "QPushButton:disabled { color: #6B7079; }")
                                .arg(colorName(kSendText), colorName(kSendFill)));
        // A row without a date names no statement: nothing to send.
        send->setEnabled(!date.isEmpty());
        // The captured index stays right because a new list brings new rows. onSend is tested at
        // the click, since the owner sets it after construction and calling an empty std::function
        // throws.
        connect(send, &QPushButton::clicked, this, [this, i] {
            if (onSend)
                onSend(i);
        });
        line->addWidget(send);
        // Inserts just above the closing stretch. Old rows waiting for deletion still count in the
        // layout, so the place comes from count() and not from i: with two old rows and the
        // stretch, count() is 3 and the first new row goes in at 2.
        m_rows->insertWidget(m_rows->count() - 1, row);
        m_dates.append(label);
        m_sends.append(send);
    }
}

void StatementListPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Only the text changes here. A rebuild would enable the buttons again that the page has
        // disabled for mailed statements.
        for (QPushButton *send : std::as_const(m_sends))
            send->setText(tr_("发送"));
    }
}
