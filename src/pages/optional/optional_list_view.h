#pragma once
// The compact watch-list panel: every entry of the watch list with name, pool, market and
// position badges, code, last price and change %, under a title line and a three-title header
// that sorts. One selected row shared with the watch-list page, Up and Down keys, a click
// callback and, only when the host gives one, a double-click callback. The rows are painted
// at i × 50 px under a fractional offset; the panel redraws with every redraw of the watch
// list's controller, which must be registered before the panel is built.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "pages/optional/optional_state.h"
#include "widgets/text_change_animation.h"

class OptionalLogic;
class QLabel;
class QVariantAnimation;

class OptionalListView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 50;
    static constexpr int kTitleHeight = 32;
    static constexpr int kHeaderHeight = 32;
    static constexpr double kLine = 0.4;
    static constexpr int kRightLine = 2;
    static constexpr int kInset = 10;

    struct Args
    {
        std::function<void(const OptionalRow &)> onStockClick {};
        // None: a second click on the selected row does nothing.
        std::function<void(const OptionalRow &)> onDoubleStockClick {};
    };

    explicit OptionalListView(Args args, QWidget *parent = nullptr);

    OptionalLogic *logic() const { return m_logic; }
    double verticalOffset() const { return m_offset; }
    void setVerticalOffset(double offset);
    double rowsHeight() const;
    double rowsTop() const;
    QRectF rowRect(int row) const;
    // Where row `row` writes its code, after its market and position badges.
    QRectF codeRect(int row) const;
    int rowAt(QPointF pos) const;
    // The header title under `x`: its sort key ("代码", "最新价", "涨跌幅"), or empty.
    QString headerKeyAt(double x) const;
    QWidget *emptyState() const { return m_empty; }

    // Market badge of an instrument's market number: label and colour; empty for another.
    static QString getMarket(const QString &marketNo);
    static QColor getColor(const QString &marketNo);
    // The last price with the instrument's decimals; "--" when unknown.
    static QString priceText(const StockInfo &stock);
    // The change text: "+" for a rise, the percentage with 2 decimals, "%"; "--%" when unknown.
    static QString changeText(const StockInfo &stock);
    // Colour of the two figures by the sign of the change.
    static QColor figureColor(const StockInfo &stock);

    // The empty state of the watch list (picture and "暂无自选记录"), shared with the page.
    static QWidget *buildEmptyState(QWidget *parent);
    static void refreshEmptyState(QWidget *empty);

    void _scrollToSelected();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    static double badgeLineTop(const QRectF &row);
    static double heldBadgeWidth();
    void refresh();
    const QList<OptionalRow> &rows() const;
    void paintRow(QPainter &painter, int index, const StockInfo &stock);
    double maxOffset() const;

    Args m_args;
    QPointer<OptionalLogic> m_logic;
    QWidget *m_empty = nullptr;
    QVariantAnimation *m_scroll = nullptr;
    TextChangeAnimation m_flash;
    QList<const StockInfo *> m_shown;
    double m_offset = 0;
    int m_pressRow = -1;
    QString m_pressKey;
};
