#include "pages/main/index_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/color/qx_color_config.h"
#include "services/bean/quote_bounds.h"
#include "services/bean/stock_info.h"
#include "utils/common/quote_text.h"

namespace {
QFont barFont(const QWidget *w)
{
    QFont font = w->font();
    font.setPixelSize(14);
    return font;
}
} // namespace

IndexBar::IndexBar(std::function<void(const std::shared_ptr<StockInfo> &)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("IndexBar"));
    setCursor(Qt::PointingHandCursor);
}

void IndexBar::setIndexes(const QList<std::shared_ptr<StockInfo>> &indexes)
{
    // Another set of indexes starts with fresh slots; the same set keeps the slots it grew.
    QStringList codes;
    for (const auto &index : indexes)
        codes << (index ? index->innerCode : QString());
    if (codes != m_codes) {
        m_codes = codes;
        m_slots.clear();
    }
    m_indexes = indexes;
    layoutItems();
    update();
}

IndexBar::Figures IndexBar::figuresOf(const StockInfo &stock)
{
    // A figure the terminal cannot show (quote_bounds.h) reads "--"; without a change the
    // index counts as not up.
    const bool up = quote_bounds::isPrice(stock.riseNum) && stock.riseNum > 0;
    return { QuoteText::tradeLevel(stock.lastPrice, 2), QuoteText::change(stock.riseNum, 2, up),
             QuoteText::change(stock.risePercent, 2, up, QStringLiteral("%")),
             up ? QColor(0xFFFB5B51) : QColor(0xFF27BB81) };
}

int IndexBar::digitWidth(const QFontMetrics &fm)
{
    int widest = 0;
    for (char c = '0'; c <= '9'; ++c)
        widest = qMax(widest, fm.horizontalAdvance(QChar(c)));
    return widest;
}

int IndexBar::figureWidth(const QFontMetrics &fm, const QString &text)
{
    // Digits are measured as the widest digit and a sign is always reserved: a figure that
    // ticks from 3050.11 to 3050.00, or from +1.20 to -1.20, needs no more room.
    const int widestDigit = digitWidth(fm);
    const int sign
        = qMax(fm.horizontalAdvance(QLatin1Char('+')), fm.horizontalAdvance(QLatin1Char('-')));
    int width = 0;
    bool signed_ = false;
    for (const QChar c : text) {
        if (c.isDigit()) {
            width += widestDigit;
        } else if (c == u'+' || c == u'-') {
            width += sign;
            signed_ = true;
        } else {
            width += fm.horizontalAdvance(c);
        }
    }
    return signed_ ? width : width + sign;
}

void IndexBar::layoutItems()
{
    m_rects.clear();
    m_figureX.clear();
    const QFontMetrics fm(barFont(this));
    const int digit = digitWidth(fm);
    m_slots.resize(m_indexes.size());
    int x = 0;
    for (int i = 0; i < m_indexes.size(); ++i) {
        const StockInfo &s = *m_indexes[i];
        const Figures f = figuresOf(s);
        x += i == 0 ? 20 : 50;
        const int left = x;
        // Each figure keeps the widest slot it has needed while it stays within two digits of
        // it: the items to its right stay put while prices tick and gain or lose a digit. A
        // figure that needs far less room than its slot (an outlying quote has passed, or the
        // figure is unknown) gives the room back, so one wide quote cannot push the other
        // indexes off the bar for the rest of the session.
        std::array<int, 3> &slot = m_slots[i];
        const QString texts[3] = { f.price, f.change, f.rate };
        for (int k = 0; k < 3; ++k) {
            const int need = figureWidth(fm, texts[k]);
            if (need > slot[k] || slot[k] - need > kSlotSlackDigits * digit)
                slot[k] = need;
        }
        x += fm.horizontalAdvance(s.name) + 10;
        std::array<int, 3> starts {};
        for (int k = 0; k < 3; ++k) {
            starts[k] = x;
            x += slot[k] + (k < 2 ? 6 : 0);
        }
        m_figureX.append(starts);
        m_rects.append(QRect(left, 0, x - left, 30));
    }
}

QRect IndexBar::itemRect(int i) const { return m_rects.value(i); }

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
        const QRect item = m_rects[i];
        p.setPen(colors.color02);
        p.drawText(QRect(item.left(), 0, fm.horizontalAdvance(s.name) + 1, height()),
                   Qt::AlignVCenter, s.name);
        p.setPen(f.color);
        const QString texts[3] = { f.price, f.change, f.rate };
        for (int k = 0; k < 3; ++k)
            p.drawText(QRect(m_figureX[i][k], 0, m_slots[i][k] + 1, height()),
                       Qt::AlignVCenter | Qt::AlignLeft, texts[k]);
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
