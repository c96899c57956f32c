#pragma once
// The minute chart of one instrument for the trading day: the price pane, the volume pane and
// the RSI pane stacked in one widget that owns what they share (the ranges, the pointer lookup,
// the cross-hair position). A host rebuild (setParamInfo) computes the ranges and the lookup
// once; pointer moves only repaint the cross-hair and top texts over the panes' cached bases.

#include <QWidget>
#include <limits>
#include <memory>
#include <optional>

#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/zk_minute_geometry.h"
#include "kline_chart/zk_minute_lookup.h"
#include "kline_chart/zk_minute_pane_painter.h"

class ZkChartPane;

class ZkMinuteLineChart : public QWidget
{
    Q_OBJECT
public:
    // Pane sizes, price margin and top text of one host.
    struct Options
    {
        // Requested width; infinity lets the chart fill the width it is laid out in.
        double width = std::numeric_limits<double>::infinity();
        double volHeight = 120;
        double rsiHeight = 150;
        double marginRatio = 0.08;
        bool isShowChange = true;
    };

    ZkMinuteLineChart(std::shared_ptr<const MinuteChartParamInfo> paramInfo, const Options &options,
                      QWidget *parent = nullptr);
    ~ZkMinuteLineChart() override;

    // The host rebuild: new (or unchanged) data; the ranges and the lookup start afresh.
    void setParamInfo(std::shared_ptr<const MinuteChartParamInfo> paramInfo);

    const MinuteChartParamInfo *paramInfo() const { return m_paramInfo.get(); }
    const Options &options() const { return m_options; }
    quint64 revision() const { return m_revision; }

    // The ranges of the last rebuild; none when the chart has nothing to draw.
    const std::optional<ZkMinuteRange> &range() const { return m_range; }
    const ZkMinuteLookup &lookup() const { return m_lookup; }
    double crossX() const { return m_crossX; }
    bool isShowCross() const { return m_isShowCross; }

    ZkChartPane *pricePane() const { return m_pricePane; }
    ZkChartPane *volumePane() const { return m_volumePane; }
    ZkChartPane *rsiPane() const { return m_rsiPane; }

    // The state a painter of a pane is built from.
    ZkMinutePaintState paintState() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ZkChartPane;

    void layoutPanes();
    void repaintPanes();
    // Pointer handlers of the panes.
    void hovered(double x, bool entered);
    void left();

    std::shared_ptr<const MinuteChartParamInfo> m_paramInfo;
    Options m_options;
    quint64 m_revision = 0;
    std::optional<ZkMinuteRange> m_range;
    ZkMinuteLookup m_lookup;
    double m_crossX = 0;
    bool m_isShowCross = false;

    ZkChartPane *m_pricePane = nullptr;
    ZkChartPane *m_volumePane = nullptr;
    ZkChartPane *m_rsiPane = nullptr;
};
