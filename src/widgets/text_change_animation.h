#pragma once
// The price-flash rule and painter of the quote tables. For each cell on screen it keeps the
// last text and colour and the start of its sweep: when a shown value changes, a band in the
// rise or fall colour sweeps under the text from left to right in one second, then goes.
// One timer runs only while a sweep is live and reports only the flashing cells.

#include <QColor>
#include <QHash>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <functional>

class QFont;
class QPainter;

class TextChangeAnimation : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDurationMs = 1000;
    static constexpr QRgb kRiseRed = 0xFFFB5B51;
    static constexpr QRgb kFallGreen = 0xFF27BB81;

    explicit TextChangeAnimation(QObject *parent = nullptr, int frameMs = 16);

    // Records what cell `key` shows now; true when its text or colour changed. A cell seen for
    // the first time takes its values without a flash.
    bool setCell(quint64 key, const QString &text, const QColor &color);
    // Position of the cell's sweep, 0 to 1; 0 when none runs.
    double value(quint64 key) const;
    bool isSweeping(quint64 key) const;
    bool hasCell(quint64 key) const { return m_cells.contains(key); }
    int liveSweeps() const { return m_live; }

    // Forgets the cells for which `keep` is false (cells that left the screen).
    void retain(const std::function<bool(quint64)> &keep);
    void clear();
    // One frame: ends the sweeps that are done and reports every cell that flashes.
    void tick();

    // A change from `previous` to `text` starts a sweep: the texts differ and the previous one
    // is a value (not empty, not the "--" of a value not loaded, not a zero price or change of
    // two decimals).
    static bool startsFlash(const QString &previous, const QString &text);
    // The band's colour: the text colour for rise red and fall green, none for any other.
    static QColor flashColor(const QColor &color);
    // Draws `text` (one line, cut with an ellipsis) in `box` by `alignment`, over the band at
    // sweep position `v`.
    static void paint(QPainter &painter, const QRectF &box, const QString &text,
                      const QColor &color, Qt::Alignment alignment, double v, const QFont &font);

signals:
    void cellsToRepaint(const QList<quint64> &keys);

private:
    struct Cell
    {
        QString text;
        QColor color;
        qint64 sweepStart = -1; // ms since the epoch; -1 when no sweep runs
    };
    static qint64 nowMs();

    QHash<quint64, Cell> m_cells;
    QTimer m_timer;
    int m_live = 0;
};
