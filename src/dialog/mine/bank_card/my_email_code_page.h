#pragma once
// The e-mail code step of a card change "邮箱验证" (350 x 190): the masked address, the code
// box with the send button and "提交", which saves the personal card or the institution
// account the form built with the typed code.

#include <QWidget>
#include <chrono>
#include <optional>

#include "dialog/mine/bank_card/my_email_code_logic.h"
#include "kit/registry.h"

class EmailCodeRows;

class MyEmailCodePage : public QWidget
{
    Q_OBJECT
public:
    // `isOrgan` says which of the two requests the dialog saves.
    MyEmailCodePage(bool isOrgan, std::optional<ReqAddBankCard> reqAddBankCard,
                    std::optional<ReqAddOrganBankCard> reqAddOrganBankCard,
                    std::chrono::milliseconds tick = EmailCodeCountdown::kTick,
                    QWidget *parent = nullptr);

    // Opens the dialog in the window's overlay (a tap outside does not close it).
    static MyEmailCodePage *open(const ReqAddBankCard &request,
                                 std::chrono::milliseconds tick = EmailCodeCountdown::kTick);
    static MyEmailCodePage *open(const ReqAddOrganBankCard &request,
                                 std::chrono::milliseconds tick = EmailCodeCountdown::kTick);

    MyEmailCodeLogic *logic() const { return m_logic.get(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    static MyEmailCodePage *present(MyEmailCodePage *page);
    void close();
    void redraw();
    void applyTheme();

    kit::Registered<MyEmailCodeLogic> m_logic;
    bool m_isOrgan;
    std::optional<ReqAddBankCard> m_reqAddBankCard;
    std::optional<ReqAddOrganBankCard> m_reqAddOrganBankCard;
    EmailCodeRows *m_rows = nullptr;
};
