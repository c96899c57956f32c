#pragma once
// The bank-card dialogs against the test peer: a logged-in user, the selection lists as the
// start-up reads them from the peer, the bank-card tab's controller holding the user's cards
// (the dialogs' shared context), the request log captured, and the peer's e-mailed codes.

#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialog/trade/funds_fixture.h"
#include "pages/mine/bank_card/my_bank_card_logic.h"
#include "pages/splash/splash_logic.h"
#include "state_a.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/http/http_manager.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_field_page.h"

namespace cardformstest {

using namespace fundstest;

inline const QString kArea = QStringLiteral("Customer/user/queryAreaList");
inline const QString kSave = QStringLiteral("FinanceAppAPI/user/saveUserBank");
inline const QString kSaveOrgan = QStringLiteral("FinanceAppAPI/user/saveOrganBank");
inline const QString kDelete = QStringLiteral("FinanceAppAPI/user/unbundUserBank");
inline const QString kSendCode = QStringLiteral("FinanceAppAPI/util/sendEmailOrMsg");

class CardFormsTest : public FundsPeerTest
{
protected:
    void SetUp() override
    {
        FundsPeerTest::SetUp();
        HttpManager::getInstance()->interceptor().setPrinter(
            [this](const QString &line) { m_log << line; });
        m_reloads = eventPopBus().on<EventBankCardResult>(
            [this](const EventBankCardResult &) { ++m_reloadCount; });
    }
    void TearDown() override
    {
        m_reloads = {};
        HttpManager::getInstance()->interceptor().setPrinter(nullptr);
        FundsPeerTest::TearDown();
    }

    // Logs `email` in (unless a test logged in first to change the peer's data); the selection lists come from the peer's start-up reply and always
    // hold the other bank; the tab's controller holds the user's cards with `selected` chosen.
    void start(const QString &email = QStringLiteral("demo@quorvex.test"), int selected = 0,
               bool isModify = false)
    {
        if (!m_user)
            logIn(email);
        struct QuietSplash : SplashLogic
        {
            void onInit() override { }
        };
        SplashLogic *splash = kit::Registry::instance().put<SplashLogic>(
            std::make_unique<QuietSplash>());
        QJsonObject lists = m_peer.state<peer::StateA>().selectLists();
        QJsonArray banks = lists.value("banktype").toArray();
        if (!QJsonDocument(banks).toJson().contains("QTYH"))
            banks.append(QJsonObject {
                { "id", 99 }, { "name", "其他银行" }, { "code", "QTYH" }, { "sort", 99 } });
        lists.insert("banktype", banks);
        ASSERT_TRUE(splash->state().fileLoadInitConfig(lists));

        m_list = kit::Registry::instance().put(std::make_unique<MyBankCardLogic>());
        MyBankCardState &s = m_list->state();
        s.cardList.clear();
        const bool organ = m_user->organUserType != 0;
        for (const QJsonValue &v : organ ? account().organBankCards : account().bankCards) {
            codec::Error error;
            auto card = BankCardListModel::fromJson(v.toObject(), &error);
            ASSERT_TRUE(card.has_value()) << error.text().toStdString();
            s.cardList << *card;
        }
        s.organUserType = m_user->organUserType;
        s.realName = m_user->realName;
        s.mail = m_user->email;
        s.isOpen = true;
        select(selected, isModify);
    }
    void select(int index, bool isModify)
    {
        MyBankCardState &s = m_list->state();
        s.isModify = isModify;
        s.selectIndex = index;
        s.selectCard = index < s.cardList.size() ? std::optional(s.cardList.at(index))
                                                 : std::nullopt;
        s.isOtherBank = s.selectCard && s.selectCard->bankCode == QLatin1String("QTYH");
    }

    QString peerCode() { return m_peer.state<peer::StateA>().nextCode; }

    // Taps the send button (once the dialog shows the address) and waits for the answer.
    void sendCode(int count = 1)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] {
            auto *email = find<FieldDisablePage>("emailField");
            return email && !email->value().isEmpty();
        }));
        click(find<QPushButton>("sendCodeButton"));
        settle(kSendCode, count);
    }
    void typeInto(const char *field, const QString &text)
    {
        auto *page = find<MyAlertFieldPage>(field);
        ASSERT_NE(page, nullptr) << field;
        QLineEdit *edit = page->controller();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Typed as an input method commits it (key clicks carry Latin-1 only).
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(edit, &typed);
        testsupport::drainEvents();
    }
    void submit() { click(find<QPushButton>("submitButton")); }

    // True when no log line shows `secret`.
    bool logHides(const QString &secret) const
    {
        for (const QString &line : m_log)
            if (line.contains(secret))
                return false;
        return true;
    }

    MyBankCardLogic *m_list = nullptr;
    QStringList m_log;
    int m_reloadCount = 0;
    kit::Subscription m_reloads;
};

} // namespace cardformstest
