#pragma once
// The record-type pop-up of the capital-flow tab: one 30-high row per type, the chosen one
// highlighted with a check mark. A tap on a row fires ProfitLossRecord with the row's source
// text and index on the settings bus; the controller that opened the pop-up closes it.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QScrollArea;

class FlowOptionPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 135;
    static constexpr int kRowHeight = 30;

    // `types` are source texts; `chosen` is the source text of the chosen type.
    FlowOptionPage(const QStringList &types, const QString &chosen, QWidget *parent = nullptr);

    // The row widgets, in order.
    const QList<QWidget *> &rows() const { return m_rows; }
    // The index of the highlighted row, or -1.
    int chosenRow() const { return m_chosen; }
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    QStringList m_types;
    QList<QWidget *> m_rows;
    int m_chosen = -1;
    QScrollArea *m_scroll = nullptr;
};
