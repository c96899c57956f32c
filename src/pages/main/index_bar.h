#pragma once
// The index quotes of the main window's bottom bar: name, last price, change and change rate
// of each index, coloured by direction; a tap opens the index on the stock page.

#include <QList>
#include <QStringList>
#include <array>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

struct StockInfo;

class IndexBar : public QWidget
{
    Q_OBJECT
public:
    explicit IndexBar(std::function<void(const std::shared_ptr<StockInfo> &)> onTap,
                      QWidget *parent = nullptr);

    void setIndexes(const QList<std::shared_ptr<StockInfo>> &indexes);

    // The three figure texts of an index and their colour.
    struct Figures
    {
        QString price, change, rate;
        QColor color;
    };
    static Figures figuresOf(const StockInfo &stock);
    // Where item `i` is drawn (tests and hit testing).
    QRect itemRect(int i) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void layoutItems();
    // The room a figure text needs whatever digits and sign it shows.
    static int figureWidth(const QFontMetrics &fm, const QString &text);
    static int digitWidth(const QFontMetrics &fm);
    // How many digits' room a slot may hold beyond what its figure needs before it shrinks.
    static constexpr int kSlotSlackDigits = 2;

    std::function<void(const std::shared_ptr<StockInfo> &)> m_onTap;
    QList<std::shared_ptr<StockInfo>> m_indexes;
    QList<QRect> m_rects;
    QStringList m_codes;
    // Per index: the slot widths of price, change and rate, grown to the widest needed while
    // the figures stay within kSlotSlackDigits of it.
    QList<std::array<int, 3>> m_slots;
    QList<std::array<int, 3>> m_figureX;
};
