#pragma once
// The time picker of the algorithmic orders' start and end: an hour and a minute, shown as a
// panel inside the window. 确定 reports the chosen time and closes; 取消 closes.

#include <QTime>
#include <functional>

#include "pages/trade/order_trade/common/confirm_panel.h"

class QSpinBox;

class FormTimePicker : public ConfirmPanel
{
    Q_OBJECT
public:
    FormTimePicker(QTime initial, std::function<void(QTime)> onChosen, QWidget *parent = nullptr);
    static FormTimePicker *show(QTime initial, std::function<void(QTime)> onChosen);

    QSpinBox *hourBox() const { return m_hour; }
    QSpinBox *minuteBox() const { return m_minute; }

private:
    QSpinBox *m_hour = nullptr;
    QSpinBox *m_minute = nullptr;
};
