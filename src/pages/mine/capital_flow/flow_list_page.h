#pragma once
// The rows of one capital-flow query as a bordered table under its header. The record type
// of the query (its translated label) chooses one of three layouts: deposits, exchanges, or
// the layout every other type shares, where the type also chooses which field fills a cell
// and how the amount is signed and coloured. Display only.

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include "services/bean/fund_details_info.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

class FlowListPage : public QWidget
{
    Q_OBJECT
public:
    enum class Layout { Deposit, Exchange, Other };

    static constexpr int kRowHeight = 32;
    static constexpr int kMargin = 10;
    static constexpr QRgb kRed = 0xFFFB5B51;
    static constexpr QRgb kGreen = 0xFF27BB81;
    static constexpr QRgb kBlue = 0xFF2992E4;
    static constexpr QRgb kGold = 0xFFFCBD31;

    // `label` is the translated label of the record type of the query.
    FlowListPage(const QList<FundDetailsInfo> &rows, const QString &label,
                 QWidget *parent = nullptr);

    Layout layout() const { return m_layout; }
    // The source text of the record type `label` names ("" when none does).
    const QString &type() const { return m_type; }
    int rowCount() const { return m_rows.size(); }
    // Header titles as shown, and the cells of row `row` as shown (text, colour, tooltip).
    QStringList headerTexts() const;
    QLabel *cell(int row, int column) const;
    QScrollArea *scrollArea() const { return m_scroll; }

    // Cell rules of the shared layout, by the source text of the record type. An invalid
    // colour stands for the palette's normal text colour.
    static QString getCurrency(const FundDetailsInfo &row, const QString &type);
    static QString getMoney(const FundDetailsInfo &row, const QString &type);
    static QColor getMoneyColor(const FundDetailsInfo &row, const QString &type);
    static QString getTime(const FundDetailsInfo &row, const QString &type);
    static QString getMark(const FundDetailsInfo &row, const QString &type);
    // The colour of a status text as received; invalid for the normal colour.
    static QColor getStatusColor(const QString &status);
    // The fixed amount format: grouped, two decimals; an empty text counts as 0.
    static QString fixedMoney(const QString &text);
    // The rounded amount format: read as a number, two decimals, grouped; "" when not a number.
    static QString roundedMoney(const QString &text);

private:
    struct Column
    {
        const char *title;
        int weight;
    };
    struct Cell
    {
        QString text;
        QColor color;
        bool elide = false;
    };
    QList<Column> columns() const;
    QList<Cell> cellsOf(const FundDetailsInfo &row) const;
    QWidget *getHeadView();
    QWidget *getListView();
    QWidget *makeRow(const QList<Cell> &cells, bool header);
    void applyTheme();

    QList<FundDetailsInfo> m_rows;
    QString m_type;
    Layout m_layout = Layout::Other;
    QWidget *m_head = nullptr;
    QScrollArea *m_scroll = nullptr;
    QList<QList<QLabel *>> m_cells;
    QList<QLabel *> m_headLabels;
    QList<QWidget *> m_gridRows;
};
