#pragma once
// A quote table drawn by one widget over any item model: a header, rows painted at
// i × rowHeight − offset with a fractional offset, and a 13-pixel strip with an always visible
// thumb; header, rows and strip share one horizontal offset. Changed rows are read at most
// once per frame and only the cells whose text or colour changed are repainted; rows off
// screen cost nothing. Text cells flash through TextChangeAnimation.

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "widgets/text_change_animation.h"

class QScrollBar;
class QVariantAnimation;

struct PaintedColumn
{
    int column = 0; // model column
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString title;
};

class PaintedTable : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 36;
    static constexpr int kLineHeight = 1;
    static constexpr int kStripHeight = 13;
    static constexpr int kMargin = 14;
    static constexpr int kFrameMs = 16;
    // A row's selected flag, read from column 0.
    static constexpr int SelectedRole = Qt::UserRole + 1;

    struct Colors
    {
        QColor background, selectedBackground, border, selectedBorder, headerText, line, strip,
            thumb;
    };
    // Draws a cell in place of the text painter; false leaves it to the text painter.
    using CellPainter = std::function<bool(QPainter &, const QRectF &box, const QModelIndex &)>;

    explicit PaintedTable(QWidget *parent = nullptr, double rowHeight = 36.8);

    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const { return m_model; }
    void setColumns(const QList<PaintedColumn> &columns);
    const QList<PaintedColumn> &columns() const { return m_columns; }
    void setColors(const Colors &colors);
    void setCellPainter(int column, CellPainter painter);

    double rowHeight() const { return m_rowHeight; }
    double verticalOffset() const { return m_vOffset; }
    double horizontalOffset() const { return m_hOffset; }
    double maxVerticalOffset() const;
    double maxHorizontalOffset() const;
    // Jumps; a jump that moves the rows is the end of a scroll.
    void setVerticalOffset(double offset);
    void setHorizontalOffset(double offset);
    // Animates the vertical offset with an ease-in-out curve; its end is a scroll end.
    void animateTo(double offset, int ms);
    // Height of the rows area.
    double rowsHeight() const;
    int contentWidth() const;
    QRectF rowsArea() const;
    // Box of the cell in widget coordinates (without borders).
    QRectF cellRect(qint64 row, int position) const;
    QRectF thumbRect() const;
    qint64 rowAt(QPointF pos) const;
    // First and last (excluded) row on screen.
    std::pair<qint64, qint64> visibleRows() const;

    TextChangeAnimation &animation() { return m_animation; }
    // Reads the changed rows now instead of at the next frame.
    void flushChanges();
    qint64 paintCount() const { return m_paints; }
    static quint64 cellKey(qint64 row, int column) { return (quint64(row) << 8) | quint64(column); }

signals:
    void rowPressed(qint64 row, QPointF windowPos);
    void pointerMoved(QPointF windowPos);
    void rowReleased(qint64 row, QPointF windowPos);
    void keyPressed(int key);
    // A press and release on the same header cell (its model column).
    void headerTapped(int column);
    // The end of every vertical scroll: a wheel step, a click on the scrollbar's track or
    // arrows, the release of its thumb, a paging key, a jump, an animation's end.
    void scrollEnded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onDataChanged(const QModelIndex &from, const QModelIndex &to);
    void onReset();
    void scheduleFlush();
    void syncScrollBar();
    // Moves the rows without reporting a scroll end; false when they stay where they are.
    bool moveVertically(double offset);
    // The row's box on screen, in whole pixels, within the rows area.
    QRect rowBox(qint64 row) const;
    void repaintCells(const QList<quint64> &keys);
    void paintRow(QPainter &painter, qint64 row, const QRegion &region);
    int columnLeft(int position) const;
    // Model column of the header cell under `x`, -1 for none.
    int headerColumnAt(double x) const;

    QPointer<QAbstractItemModel> m_model;
    QList<PaintedColumn> m_columns;
    QList<int> m_lefts;
    int m_width = 0;
    QHash<int, CellPainter> m_cellPainters;
    Colors m_colors;
    QFont m_font;
    double m_rowHeight;
    double m_vOffset = 0;
    double m_hOffset = 0;
    QScrollBar *m_vBar = nullptr;
    QVariantAnimation *m_scrollAnimation = nullptr;
    TextChangeAnimation m_animation;
    QSet<qint64> m_pendingRows;
    QHash<qint64, bool> m_selected; // rows on screen
    QTimer m_frameTimer;
    QElapsedTimer m_sinceFlush;
    std::pair<qint64, qint64> m_keptRows { 0, 0 };
    qint64 m_pressRow = -1;
    int m_pressHeader = -1;
    bool m_draggingThumb = false;
    double m_thumbGrab = 0;
    bool m_syncingBar = false;
    qint64 m_paints = 0;
};
