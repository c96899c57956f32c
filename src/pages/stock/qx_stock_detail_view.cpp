#include "pages/stock/qx_stock_detail_view.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "utils/common/app_tool.h"
#include "utils/common/qx_utils.h"
#include "utils/translation/translate.h"

namespace {

constexpr int kRowHeight = 25;

QString timeOfDay(const QString &text)
{
    QString iso = text.trimmed();
    if (iso.size() > 10 && iso.at(10) == u' ')
        iso[10] = u'T';
    const QDateTime t = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QStringLiteral("--");
}

// Three columns in the proportions 5 : 3 : 5.
QList<QRect> columnsOf(const QRect &r)
{
    const int unit = r.width() / 13;
    const QRect a(r.left() + 10, r.top(), unit * 5 - 10, r.height());
    const QRect b(r.left() + unit * 5, r.top(), unit * 3 - 10, r.height());
    const QRect c(r.left() + unit * 8, r.top(), r.width() - unit * 8 - 10, r.height());
    return { a, b, c };
}

class TickDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QxColorConfig colors;
        const QList<QRect> cols = columnsOf(option.rect);
        p->save();
        QFont f = option.font;
        f.setPixelSize(14);
        p->setFont(f);
        p->setPen(colors.color37);
        p->drawText(cols[0], Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(StockTickModel::TimeRole).toString());
        p->setPen(index.data(StockTickModel::PriceColorRole).value<QColor>());
        p->drawText(cols[1], Qt::AlignRight | Qt::AlignVCenter,
                    index.data(StockTickModel::PriceRole).toString());
        p->setPen(colors.color23);
        p->drawText(cols[2], Qt::AlignRight | Qt::AlignVCenter,
                    index.data(StockTickModel::QuantityRole).toString());
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return { 0, kRowHeight };
    }
};

} // namespace

void StockTickModel::setTicks(const QList<StockDetailInfo> *ticks, int decimals, double preClose)
{
    const qsizetype size = ticks ? ticks->size() : 0;
    const bool sameSource = ticks == m_ticks && decimals == m_decimals && preClose == m_preClose;
    if (sameSource && size > m_rows) {
        // New trades arrive at the front.
        beginInsertRows({}, 0, int(size - m_rows - 1));
        m_rows = size;
        endInsertRows();
        return;
    }
    if (sameSource && size == m_rows)
        return;
    beginResetModel();
    m_ticks = ticks;
    m_rows = size;
    m_decimals = decimals;
    m_preClose = preClose;
    endResetModel();
}

int StockTickModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows);
}

QVariant StockTickModel::data(const QModelIndex &index, int role) const
{
    if (!m_ticks || !index.isValid() || index.row() >= m_ticks->size())
        return {};
    const StockDetailInfo &t = m_ticks->at(index.row());
    switch (role) {
    case TimeRole:
    case Qt::DisplayRole:
        return timeOfDay(t.time);
    case PriceRole:
        return AppTool::toFixed(t.price, m_decimals);
    case QuantityRole:
        return QxUtils::bigNumChangeNoZero(t.quantity);
    case PriceColorRole: {
        if (t.price > m_preClose)
            return QColor(0xFFFB5B51);
        if (t.price < m_preClose)
            return QColor(0xFF27BB81);
        return QxColorConfig().color39;
    }
    default:
        return {};
    }
}

QxStockDetailView::QxStockDetailView(int width, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QxStockDetailView"));
    setFixedWidth(width);
    const QxColorConfig colors;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *head = new QWidget(this);
    head->setObjectName(QStringLiteral("tickHeader"));
    head->setFixedHeight(30);
    head->setStyleSheet(QStringLiteral("#tickHeader{border:1px solid %1;}")
                            .arg(colors.color38.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(10, 0, 10, 0);
    const auto headLabel = [&](const char *text, Qt::Alignment align, int stretch) {
        auto *l = new QLabel(tr_(text), head);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setStyleSheet(
            QStringLiteral("color:%1;font-size:14px;").arg(colors.color21.name(QColor::HexArgb)));
        row->addWidget(l, stretch);
    };
    headLabel("明细", Qt::AlignLeft, 5);
    headLabel("价位", Qt::AlignRight, 3);
    headLabel("现手", Qt::AlignRight, 5);
    column->addWidget(head);

    m_empty = new QLabel(tr_("暂无明细记录"), this);
    m_empty->setObjectName(QStringLiteral("tickEmpty"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(
        QStringLiteral("color:%1;font-size:14px;").arg(colors.color18.name(QColor::HexArgb)));
    column->addWidget(m_empty, 1);

    m_model = new StockTickModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("tickList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TickDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setStyleSheet(QStringLiteral("background:transparent;"));
    column->addWidget(m_list, 1);
    m_list->hide();
}

void QxStockDetailView::build(const QList<StockDetailInfo> *ticks, int decimals, double preClose)
{
    m_model->setTicks(ticks, decimals, preClose);
    const bool empty = m_model->rowCount() == 0;
    m_empty->setVisible(empty);
    m_list->setVisible(!empty);
}
