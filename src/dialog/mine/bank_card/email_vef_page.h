#pragma once
// Deletion of the bank-card tab's selected card, confirmed by an e-mailed code "邮箱验证"
// (350 x 220): the card that goes, the masked address, the code box with the send button and
// "提交".

#include <QWidget>
#include <chrono>

#include "dialog/mine/bank_card/email_vef_logic.h"
#include "kit/registry.h"

class EmailCodeRows;
class QLabel;

class EmailVefPage : public QWidget
{
    Q_OBJECT
public:
    explicit EmailVefPage(std::chrono::milliseconds tick = EmailCodeCountdown::kTick,
                          QWidget *parent = nullptr);

    // Builds the dialog and shows it modally on the overlay; a tap outside does not close it.
    static EmailVefPage *open(std::chrono::milliseconds tick = EmailCodeCountdown::kTick);

    EmailVefLogic *logic() const { return m_logic.get(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void close();
    void redraw();
    void applyTheme();

    kit::Registered<EmailVefLogic> m_logic;
    EmailCodeRows *m_rows = nullptr;
    QLabel *m_card = nullptr;
};
