/*
 * Builds a panel with an hour and a minute box and hands the chosen time to a callback on
 * confirmation. show() creates the panel and passes it to ConfirmPanel::present(); both buttons
 * end it through dismiss().
 */
#include "pages/trade/trade_new/view/form_time_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

FormTimePicker::FormTimePicker(QTime initial, std::function<void(QTime)> onChosen,
                               QWidget *parent)
    : ConfirmPanel("请选择时间", Header::Dialog, parent)
{
    setObjectName(QStringLiteral("formTimePicker"));
    // An invalid QTime reports -1 for hour and minute, which the boxes would clamp to 00:00, so
    // 09:31 is offered instead.
    if (!initial.isValid())
        initial = QTime(9, 31);
    auto *row = addRow();
    m_hour = new QSpinBox(this);
    m_hour->setObjectName(QStringLiteral("hour"));
    m_hour->setRange(0, 23);
    m_hour->setValue(initial.hour());
    m_minute = new QSpinBox(this);
    m_minute->setObjectName(QStringLiteral("minute"));
    m_minute->setRange(0, 59);
    m_minute->setValue(initial.minute());
    row->addStretch(1);
    row->addWidget(m_hour);
    addLabel(row, "小时");
    row->addSpacing(12);
    row->addWidget(m_minute);
    addLabel(row, "分钟");
    row->addStretch(1);
    auto *buttons = addRow();
    buttons->setSpacing(16);
    addButton(buttons, "取消", QStringLiteral("cancelButton"), false, [this] { dismiss(); });
    addButton(buttons, "确定", QStringLiteral("okButton"), true,
              [this, onChosen = std::move(onChosen)] {
                  // The boxes belong to the panel, so they are read before dismiss().
                  const QTime chosen(m_hour->value(), m_minute->value());
                  const auto report = onChosen; // the panel and this function go with dismiss()
                  dismiss();
                  // Calling an empty std::function would throw, hence the test.
                  if (report)
                      report(chosen);
              });
    finish();
}

FormTimePicker *FormTimePicker::show(QTime initial, std::function<void(QTime)> onChosen)
{
    auto *panel = new FormTimePicker(initial, std::move(onChosen));
    ConfirmPanel::present(panel);
    return panel;
}
