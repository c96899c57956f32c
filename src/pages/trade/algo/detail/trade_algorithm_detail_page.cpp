/*
 * Builds the dialog once from its own copy of the record, then captions and colours it separately.
 * The constructor runs build(), which lays out the title bar and a grid of caption and value
 * labels, and hands applyTheme() to the refresh hook. The labels are stored in two hashes under
 * their untranslated key, and two key lists keep the row order of each side; applyTheme() uses
 * both to translate, colour and align. The controller held in m_logic handles closing.
 */
#include "pages/trade/algo/detail/trade_algorithm_detail_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/baseline_align.h"
#include "widgets/widget_refresh.h"

namespace {

constexpr int kTradeAlgorithmDetailLabelWidth = 120;
constexpr int kTradeAlgorithmDetailRowGap = 20;
const QString kBuy = QStringLiteral("买");
const QString kTrigger = QStringLiteral("Trigger");
const char *const kDirectionKey = "方向";

QString text(const std::optional<QString> &value) { return value.value_or(QString()); }

// A translated label without the colon some tables already end it with, so that the row adds
// exactly one.
QString labelText(const char *key)
{
    // Trims before and after the colon removal: "Price :" loses the colon, then the space before
    // it, and comes back as "Price:". The loop also strips repeated colons, ASCII or full-width
    // (0xFF1A).
    QString label = tr_(key).trimmed();
    while (label.endsWith(QLatin1Char(':')) || label.endsWith(QChar(0xFF1A)))
        label.chop(1);
    return label.trimmed() + QLatin1Char(':');
}

void setColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

int TradeAlgorithmDetailPage::firstLineAscent(const QString &text, const QFont &font)
{
    return BaselineAlign::firstLineAscent(text, font);
}

TradeAlgorithmDetailPage::TradeAlgorithmDetailPage(const TradeAlgorithmDetail &detail,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_detail(detail)
    , m_logic(this, std::make_unique<TradeAlgorithmDetailLogic>())
{
    setObjectName(QStringLiteral("tradeAlgorithmDetailPage"));
    // The widgets must exist before the refresh hook is attached, because applyTheme()
    // dereferences m_titleBar and walks the label hashes that build() fills.
    build();
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

TradeAlgorithmDetailPage *TradeAlgorithmDetailPage::show(const TradeAlgorithmDetail &detail)
{
    auto *dialog = new TradeAlgorithmDetailPage(detail);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(dialog, options);
    return dialog;
}

// "买" must match exactly and "Buy" in any letter case; everything else, an empty direction
// included, gets green.
QColor TradeAlgorithmDetailPage::getColor(const QString &tradeTypeName)
{
    // A server that answers in English names the direction "Buy".
    const bool buy = tradeTypeName == kBuy
        || tradeTypeName.compare(QLatin1String("Buy"), Qt::CaseInsensitive) == 0;
    return buy ? QxColorConfig().color20 : QColor(0xFF27BB81);
}

void TradeAlgorithmDetailPage::build()
{
    setFixedWidth(panelWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    // The layout fixes the dialog to its size hint, so the height follows the wrapped rows. The
    // width in that hint comes from the title bar, fixed at panelWidth, since the value labels add
    // no width of their own.
    column->setSizeConstraint(QLayout::SetFixedSize);
    getTopPart(column);
    getCenterPart(column);
}

void TradeAlgorithmDetailPage::getTopPart(QVBoxLayout *column)
{
    m_titleBar = new BaseDialogTitleBar(
        tr_("详情"), [this] { m_logic->getCancelDetail(this); }, this);
    m_titleBar->setFixedWidth(panelWidth);
    column->addWidget(m_titleBar);
}

void TradeAlgorithmDetailPage::getCenterPart(QVBoxLayout *column)
{
    const TradeAlgorithmDetail &d = m_detail;
    const bool trigger = d.algoName && *d.algoName == kTrigger;
    const QString security = text(d.name) + QLatin1Char(' ') + text(d.code);
    // A missing quantity stays blank, while a missing id is shown as 0.
    const QString num = d.num ? AppTool::formatMoney(*d.num) : QString();

    QList<Entry> left { { "编号", QString::number(d.id.value_or(0)) },
                        { "证券", security },
                        { "下单类型", text(d.priceTypeName) },
                        { "股数", num },
                        { "结束时间", text(d.endTime) } };
    QList<Entry> right { { "算法类型", text(d.algoName) },
                         { kDirectionKey, text(d.tradeTypeName) },
                         { "价格", text(d.price) },
                         { "开始时间", text(d.startTime) } };
    // Each side gains one row, so the lengths stay equal: 5 + 2 on the left and 4 + 3 on the right
    // make seven, or eight for a Trigger order.
    if (trigger) {
        left << Entry { "触发条件", text(d.trigger_condition) };
        right << Entry { "触发价格", text(d.trigger_price) };
    }
    left << Entry { "成交进度", text(d.cengJiaoRate) } << Entry { "提交时间", text(d.createTime) };
    right << Entry { "委托进度", text(d.weiTuoRate) } << Entry { "状态", text(d.statusName) }
          << Entry { "备注", text(d.mark) };

    // One grid: row i of both sides shares its height, so the sides stay level row by row
    // whatever the lines of either take.
    auto *columns = new QGridLayout;
    columns->setContentsMargins(0, 24, 20, 0);
    columns->setHorizontalSpacing(0);
    columns->setVerticalSpacing(kTradeAlgorithmDetailRowGap);
    using Side = std::pair<const QList<Entry> *, QStringList *>;
    int side = 0;
    for (const auto &[entries, keys] :
         { Side { &left, &m_leftKeys }, Side { &right, &m_rightKeys } }) {
        int row = 0;
        for (const Entry &entry : *entries) {
            // Top alignment keeps a one-line cell at the top of its row when the other side wraps
            // to several lines.
            columns->addWidget(titleWithContentRow(entry.key, entry.value), row++, side,
                               Qt::AlignTop);
            // The list keeps the order in which the rows were added, which the hashes cannot give
            // back.
            keys->append(QString::fromUtf8(entry.key));
        }
        columns->setColumnStretch(side++, 1);
    }
    // The stretch goes to the empty row after the last one, index 7 for seven rows, so spare
    // height collects below the rows.
    columns->setRowStretch(int(std::max(left.size(), right.size())), 1);
    column->addLayout(columns);
}

QWidget *TradeAlgorithmDetailPage::titleWithContentRow(const char *key, const QString &value)
{
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    // The caption stays empty here; applyTheme() fills it from the key, so a later run can
    // translate it again.
    auto *label = new QLabel(row);
    label->setTextFormat(Qt::PlainText);
    label->setFixedWidth(kTradeAlgorithmDetailLabelWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setWordWrap(true);
    auto *content = new QLabel(value, row);
    content->setObjectName(QStringLiteral("value"));
    content->setTextFormat(Qt::PlainText); // the server's texts
    content->setWordWrap(true);
    content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Ignored makes the text's own width count for nothing: a long value wraps within its column
    // rather than widening the dialog.
    content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    for (QLabel *l : { label, content }) {
        QFont font = l->font();
        font.setPixelSize(14);
        l->setFont(font);
    }
    line->addWidget(label);
    line->addWidget(content, 1);
    m_labels.insert(QString::fromUtf8(key), label);
    m_values.insert(QString::fromUtf8(key), content);
    return row;
}

void TradeAlgorithmDetailPage::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    m_titleBar->setTitle(tr_("详情"));
    for (auto it = m_labels.begin(); it != m_labels.end(); ++it) {
        it.value()->setText(labelText(it.key().toUtf8().constData()));
        setColor(it.value(), colors.color37);
    }
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        setColor(it.value(), colors.color33);
    // Row i of both sides starts at the grid row's top: every caption and value of the row
    // moves down to the lowest first baseline among them (a Chinese name or state falls back to
    // a font with a taller ascent), so the two sides read as one line.
    for (qsizetype row = 0; row < std::max(m_leftKeys.size(), m_rightKeys.size()); ++row) {
        QList<QLabel *> texts;
        for (const QStringList *keys : { &m_leftKeys, &m_rightKeys }) {
            if (row < keys->size()) {
                texts << m_labels.value(keys->at(row)) << m_values.value(keys->at(row));
            }
        }
        texts.removeAll(nullptr);
        int baseline = 0;
        for (const QLabel *l : std::as_const(texts))
            baseline = std::max(baseline, firstLineAscent(l->text(), l->font()));
        // The margin is set, not added to, so repeated runs do not push the text further down.
        // With ascents of 13 and 15 the margins become 2 and 0.
        for (QLabel *l : std::as_const(texts))
            l->setContentsMargins(0, baseline - firstLineAscent(l->text(), l->font()), 0, 0);
    }
    // Runs after the loop that gives every value the ordinary colour, which would otherwise
    // overwrite the direction's own.
    if (QLabel *direction = m_values.value(QString::fromUtf8(kDirectionKey)))
        setColor(direction, getColor(direction->text()));
    update();
}

void TradeAlgorithmDetailPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_background);
}
