#pragma once
// The information box of the K-line chart: open, close, high, low, change and change percent
// of the bar under the cross-hair, coloured against the close of the bar before it.

#include <QColor>
#include <QWidget>
#include <optional>

#include "kline_chart/k_line_chart_param_info.h"

class CandleInfoView : public QWidget
{
    Q_OBJECT
public:
    struct Row
    {
        QString label; // translated, followed by "："
        QString value;
        QColor color;
    };

    explicit CandleInfoView(QWidget *parent = nullptr);

    void setBar(const std::optional<KLineInfo> &bar, int decimals, double preClose);
    const std::optional<KLineInfo> &bar() const { return m_bar; }
    int decimals() const { return m_decimals; }
    double preClose() const { return m_preClose; }

    // The six rows as shown now (none without a bar).
    QList<Row> rows() const;

    QColor getColor(double price) const;
    QString getRiseNum() const;
    QString getRisePercent() const;
    QColor getRiseNumColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // -1, 0 or 1 as the bar's close stands below, at or above the previous close, both as shown.
    int closeSide() const;
    std::optional<KLineInfo> m_bar;
    int m_decimals = 2;
    double m_preClose = 0;
};
