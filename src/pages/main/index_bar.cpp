#include "pages/main/index_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/color/qx_color_config.h"
#include "services/bean/stock_info.h"
#include "utils/common/app_tool.h"

namespace {
QFont barFont(const QWidget *w)
{
    QFont font = w->font();
    font.setPixelSize(14);
    return font;
}
} // namespace

IndexBar::IndexBar(std::function<void(const std::shared_ptr<StockInfo> &)> onTap, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("IndexBar"));
    setCursor(Qt::PointingHandCursor);
}

void IndexBar::setIndexes(const QList<std::shared_ptr<StockInfo>> &indexes)
{
    m_indexes = indexes;
    layoutItems();
    update();
}

IndexBar::Figures IndexBar::figuresOf(const StockInfo &stock)
{
    const bool up = stock.riseNum > 0;
    const QString sign = up ? QStringLiteral("+") : QString();
    return { AppTool::toFixed(stock.lastPrice, 2), sign + AppTool::toFixed(stock.riseNum, 2),
             sign + AppTool::toFixed(stock.risePercent, 2) + QStringLiteral("%"),
             up ? QColor(0xFFFB5B51) : QColor(0xFF27BB81) };
}

void IndexBar::layoutItems()
{
    m_rects.clear();
    const QFontMetrics fm(barFont(this));
    int x = 0;
    for (int i = 0; i < m_indexes.size(); ++i) {
        const StockInfo &s = *m_indexes[i];
        const Figures f = figuresOf(s);
        x += i == 0 ? 20 : 50;
        const int w = fm.horizontalAdvance(s.name) + 10 + fm.horizontalAdvance(f.price) + 6
                + fm.horizontalAdvance(f.change) + 6 + fm.horizontalAdvance(f.rate);
        m_rects.append(QRect(x, 0, w, 30));
        x += w;
    }
}

QRect IndexBar::itemRect(int i) const
{
    return m_rects.value(i);
}

void IndexBar::paintEvent(QPaintEvent *)
{
    layoutItems();
    const QxColorConfig colors;
    QPainter p(this);
    const QFont font = barFont(this);
    p.setFont(font);
    const QFontMetrics fm(font);
    for (int i = 0; i < m_indexes.size(); ++i) {
        const StockInfo &s = *m_indexes[i];
        const Figures f = figuresOf(s);
        int x = m_rects[i].left();
        const auto draw = [&](const QString &text, const QColor &color, int after) {
            p.setPen(color);
            p.drawText(QRect(x, 0, fm.horizontalAdvance(text) + 1, height()), Qt::AlignVCenter, text);
            x += fm.horizontalAdvance(text) + after;
        };
        draw(s.name, colors.color02, 10);
        draw(f.price, f.color, 6);
        draw(f.change, f.color, 6);
        draw(f.rate, f.color, 0);
    }
}

void IndexBar::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < m_rects.size(); ++i) {
        if (m_rects[i].contains(event->position().toPoint()) && m_onTap) {
            m_onTap(m_indexes[i]);
            return;
        }
    }
}
