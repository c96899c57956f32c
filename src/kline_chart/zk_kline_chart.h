#pragma once
// The candlestick chart of one instrument: the candle pane, the volume pane and the indicator
// pane stacked in one widget that owns what they share (zoom, scroll position, cross-hair,
// indicator choice and the information box). The host keeps the widget while it shows the same
// instrument and period: a load passes new bars, a quote folded into the bars asks for a
// refresh, and the zoom and scroll position stay.

#include <QWidget>
#include <limits>
#include <memory>
#include <optional>

#include "kline_chart/kline_geometry.h"
#include "kline_chart/k_line_chart_param_info.h"
#include "kline_chart/zk_kline_vol_type.h"

class CandleInfoView;
class KLinePane;

class ZkKLineChart : public QWidget
{
    Q_OBJECT
public:
    // Pane sizes and price margin of one host.
    struct Options
    {
        // Width assumed before the chart has measured itself; infinity stands for the
        // window's width.
        double width = std::numeric_limits<double>::infinity();
        double mainHeight = 350;
        double volHeight = 120;
        double indexHeight = 150;
        double marginRatio = 0.08;
    };

    ZkKLineChart(std::shared_ptr<const KLineChartParamInfo> paramInfo, const Options &options,
                 QWidget *parent = nullptr);
    ~ZkKLineChart() override;

    // New bars (a load); the zoom, scroll position and indicator stay.
    void setParamInfo(std::shared_ptr<const KLineChartParamInfo> paramInfo);
    // The bars changed in place (a quote folded into the last bar, or a bar appended).
    void refresh();

    const KLineChartParamInfo *paramInfo() const { return m_paramInfo.get(); }
    const Options &options() const { return m_options; }
    quint64 revision() const { return m_revision; }

    double crossX() const { return m_crossX; }
    double scrollOffset() const { return m_scrollOffset; }
    bool isHover() const { return m_isHover; }
    bool isScaling() const { return m_isScaling; }
    bool isDragging() const { return m_isDragging; }
    int indicatorIndex() const { return m_indicatorIndex; }
    ZkKLineVolType indicatorType() const;
    double scale() const { return m_scale; }
    double baseScale() const { return m_baseScale; }
    double chartWidth() const { return m_chartWidth; }
    double offsetX() const { return m_offsetX; }
    double maxScrollOffset() const { return m_maxScrollOffset; }
    const std::optional<KLineInfo> &selectedBar() const { return m_selectedBar; }
    double selectedPreClose() const { return m_selectedPreClose; }

    // The bars a pane shows now.
    KLineGeometry::Window paneWindow(const QWidget *pane) const;

    QWidget *candlePane() const;
    QWidget *volumePane() const;
    QWidget *indexPane() const;
    CandleInfoView *infoView() const { return m_infoView; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class KLinePane;

    // Recomputes the scroll bound and repaints the panes.
    void rebuild();
    void measure();
    void select(const KLineInfo &bar, double preClose);
    void placeInfoView();

    // Pointer handlers of the panes.
    void dragStarted(const KLinePane *pane);
    void dragUpdated(double dx);
    void dragEnded();
    void wheelStep(int angleDeltaY);
    void scaleStarted();
    void scaleUpdated(double factor);
    void scaleEnded();
    void hovered(const KLinePane *pane, double x, bool entered);
    void left();
    void tapped(const KLinePane *pane);

    std::shared_ptr<const KLineChartParamInfo> m_paramInfo;
    Options m_options;
    quint64 m_revision = 0;

    double m_crossX = 0;
    double m_scrollOffset = 0;
    bool m_isHover = false;
    bool m_isScaling = false;
    bool m_isDragging = false;
    int m_indicatorIndex = 0;
    double m_scale = 1;
    double m_baseScale = 1;
    double m_chartWidth = 0;
    double m_offsetX = 0;
    double m_maxScrollOffset = 0;
    std::optional<KLineInfo> m_selectedBar;
    double m_selectedPreClose = 0;

    KLinePane *m_candlePane = nullptr;
    KLinePane *m_volumePane = nullptr;
    KLinePane *m_indexPane = nullptr;
    CandleInfoView *m_infoView = nullptr;
};
