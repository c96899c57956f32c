/*
 * Builds the panel that order confirmations share: a header on top and, below it, a body that
 * subclasses fill row by row. The add functions create a widget and also record it in m_labels,
 * m_values or m_buttons, and applyTheme walks these lists to translate and colour everything
 * again, both after an addition and on a refresh. A subclass adds its rows and buttons first, then
 * calls finish to fix the height; present comes last and hands the panel to the overlay.
 */
#include "pages/trade/order_trade/common/confirm_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/line_limited_label.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {

// One line of the rows: Chinese and Latin texts side by side share their middle.
constexpr int kLineHeight = 20;

void setFontSize(QWidget *widget, int px)
{
    QFont font = widget->font();
    font.setPixelSize(px);
    widget->setFont(font);
}

// LineLimitedLabel has a colour setter of its own, so it is handled first; other widgets take the
// colour from their palette.
void setTextColor(QWidget *widget, const QColor &color)
{
    if (auto *wrapped = qobject_cast<LineLimitedLabel *>(widget)) {
        wrapped->setColor(color);
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace

ConfirmPanel::ConfirmPanel(const char *titleKey, Header header, QWidget *parent)
    : QWidget(parent)
    , m_titleKey(titleKey)
{
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto close = [this] { dismiss(); };
    m_header = header == Header::Dialog ? new BaseDialogTitleBar(tr_(titleKey), close, this)
                                        : new MyAlertHeadPage(tr_(titleKey), close, this);
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setFixedWidth(kWidth);
    column->addWidget(m_header);
    m_body = new QVBoxLayout;
    // The side margins leave the rows 400 - 2 * 24 = 352 px, while the header above keeps the full
    // width.
    m_body->setContentsMargins(24, 20, 24, 20);
    m_body->setSpacing(14);
    column->addLayout(m_body);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

// Call it after the buttons are added: the Enter button is looked up here, once, and with no
// primary button the option keeps its default.
void ConfirmPanel::present(ConfirmPanel *panel)
{
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    options.confirmation = true;
    // Enter presses the primary button (the last one where several are).
    for (const auto &[button, primary] : std::as_const(panel->m_buttons))
        if (primary)
            options.confirmButton = button;
    kit::Overlay::present(panel, options);
}

void ConfirmPanel::dismiss() { kit::Overlay::dismiss(this); }

QHBoxLayout *ConfirmPanel::addRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    row->setContentsMargins(0, 0, 0, 0);
    m_body->addLayout(row);
    return row;
}

QLabel *ConfirmPanel::addLabel(QHBoxLayout *row, const char *key, const QString &suffix)
{
    auto *label = new QLabel(tr_(key) + suffix, this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFixedHeight(kLineHeight);
    setFontSize(label, 14);
    // Kept at the top with a fixed height of one line, the caption stays level with the first line
    // of a wrapped value beside it.
    row->addWidget(label, 0, Qt::AlignTop);
    // The key is stored as a bare pointer and read again at each refresh, so it must outlive the
    // panel, as a string literal does.
    m_labels.append({ label, key, suffix });
    applyTheme();
    return label;
}

QLabel *ConfirmPanel::addValue(QHBoxLayout *row, const QString &text, const QString &name,
                               const QColor &color)
{
    auto *value = new QLabel(text, this);
    value->setObjectName(name);
    value->setTextFormat(Qt::PlainText);
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    value->setFixedHeight(kLineHeight);
    setFontSize(value, 14);
    row->addWidget(value, 0, Qt::AlignTop);
    m_values.append({ value, color });
    applyTheme();
    return value;
}

LineLimitedLabel *ConfirmPanel::addWrappedValue(QHBoxLayout *row, const QString &text,
                                                const QString &name)
{
    auto *value = new LineLimitedLabel(3, this);
    value->setObjectName(name);
    value->setText(text);
    value->setLineHeight(kLineHeight);
    setFontSize(value, 14);
    row->addWidget(value, 1);
    // The invalid colour marks a value that follows the theme; applyTheme gives it the title
    // colour.
    m_values.append({ value, QColor() });
    applyTheme();
    return value;
}

RaisedButton *ConfirmPanel::addButton(QHBoxLayout *row, const char *key, const QString &name,
                                      bool primary, std::function<void()> onClick)
{
    auto *button = new RaisedButton(key, this);
    button->setObjectName(name);
    button->setFixedHeight(30);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // onClick is called without a check for an empty function, so callers must pass a real one.
    connect(button, &QPushButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
    row->addWidget(button, 1);
    m_buttons.append({ button, primary });
    applyTheme();
    return button;
}

// A wrapped value makes the height depend on the width, so the layout is asked for its height at
// 400 px where it supports that, and for its size hint otherwise. Rows added afterwards are not
// counted until this runs again.
void ConfirmPanel::finish()
{
    layout()->activate();
    const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(kWidth)
                                                     : layout()->sizeHint().height();
    setFixedHeight(height);
}

// Labels are translated again from their keys, whereas values keep the text they were given and
// change colour only.
void ConfirmPanel::applyTheme()
{
    const QxColorConfig colors;
    const TradeColorTool tool;
    m_background = tool.bgColor();
    m_header->setTitle(tr_(m_titleKey));
    for (const Label &label : m_labels) {
        label.label->setText(tr_(label.key) + label.suffix);
        setTextColor(label.label, tool.leftTextColor());
    }
    for (const Value &value : m_values)
        setTextColor(value.widget, value.fixed.isValid() ? value.fixed : tool.titleColor());
    for (const auto &[button, primary] : m_buttons)
        primary ? button->setColors(colors.color42, QColor(0xFF222222))
                : button->setColors(colors.color47, Qt::white);
    update();
}

void ConfirmPanel::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), m_background); }
