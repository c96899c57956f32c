#pragma once
// Controller of the bank-card tab: loads the card list, keeps the selection and runs the
// actions of the operation bar. The card dialogs read its state.

#include "kit/logic.h"
#include "pages/mine/bank_card/my_bank_card_state.h"

class MyBankCardLogic : public kit::Logic
{
    Q_OBJECT
public:
    // The dialogs the bar's actions open; the view opens them.
    enum class Dialog {
        CheckPersonal, // CardCheckPopPage
        CheckOrgan, // CardCheckOrganPage for the selected card
        FormPersonal, // MyCardPopPage
        FormOrgan, // MyCardOrganPopPage
        Delete, // EmailVefPage
    };
    Q_ENUM(Dialog)

    static inline const QString kOtherBank = QStringLiteral("QTYH");

    explicit MyBankCardLogic(QObject *parent = nullptr);

    MyBankCardState &state() { return m_state; }
    const MyBankCardState &state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    // Copies the stored user's role, name and e-mail address and whether the securities
    // account is enabled; redraws when both answers are in.
    void initUserInfo();
    // Loads the card list under the loading indicator. An empty reply keeps the rows.
    void initBankCardListData();
    void clickBankIndex(int index);

    // The bar's actions.
    void checkCard();
    void addCard();
    void modifyCard();
    void deleteCard();

    // True when the securities account is enabled; otherwise toasts "您还没有开户".
    bool isCheckOpen();

    // A list request is waiting for its reply.
    bool isLoading() const { return m_loading > 0; }

signals:
    void dialogRequested(MyBankCardLogic::Dialog dialog);

private:
    // Runs `action` unless the account is frozen (then the freeze toast); taps while the
    // check runs are ignored.
    void unlessFrozen(std::function<void()> action);
    void openForm();
    void onCards(quint64 query, const QList<BankCardListModel> &cards);
    void onFailed(quint64 query, const QString &msg);

    MyBankCardState m_state;
    quint64 m_lastQuery = 0;
    int m_loading = 0;
    bool m_checking = false;
};
