#pragma once
// The market quote table as an item model over the rows of MarketState: for each row and
// each of the 19 columns the text and colour the table shows. Rows are read live from the
// state, so the model holds no copy of the quotes.

#include <QAbstractTableModel>
#include <QColor>
#include <QSet>

struct MarketState;
struct SplashState;
struct StockInfo;

class MarketTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kColumns = 19;
    // True on the name cell when the row shows the pool badge.
    static constexpr int BadgeRole = Qt::UserRole + 2;

    explicit MarketTableModel(const MarketState *state, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // The rows were replaced.
    void reset();
    // Rows whose values changed.
    void rowsChanged(const QSet<qint64> &rows);
    // Colours of the current theme.
    void refreshColors();

    // What cell `column` of `stock` (at `row`) shows.
    static QString cellText(const StockInfo &stock, qint64 row, int column,
                            const SplashState *splash);
    QColor cellColor(const StockInfo &stock, int column, const QString &text) const;

private:
    const MarketState *m_state;
    QColor m_neutral;
    QColor m_nameColor;
};
