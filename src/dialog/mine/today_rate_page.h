#pragma once
// The dialog "今日汇率": the four customer rates between CNY and HKD and between CNY and CNH,
// fetched at each opening. A tap outside the box does not close it.

#include <QWidget>

#include "dialog/mine/today_rate_logic.h"
#include "kit/registry.h"

class QLabel;

class TodayRatePage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    explicit TodayRatePage(QWidget *parent = nullptr);

    // Shows a new dialog over the window.
    static TodayRatePage *open();

    TodayRateLogic *logic() const { return m_logic.get(); }
    // The value shown in row `row` (0 to 3).
    QLabel *valueLabel(int row) const;
    // The caption of row `row` (0 to 3).
    QLabel *captionLabel(int row) const;

private:
    void getCenterPart();
    void dismiss();

    kit::Registered<TodayRateLogic> m_logic { this };
    QLabel *m_captions[4] = {};
    QLabel *m_values[4] = {};
};
