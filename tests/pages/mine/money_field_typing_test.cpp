// The amount of every money form that writes its text back with thousands separators (exchange,
// withdrawal, institution transfer, deposit notice), reached from the mine tab as the user
// reaches it and typed into key by key: the field keeps at most two decimals whether or not the
// amount shows separators, a paste over a shown amount is judged whole, and the amount that
// goes out carries at most two decimals.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonValue>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "forms_in_main_window.h"
#include "funds_modes.h"

// Named: the test files of this executable are compiled together.
namespace moneyfieldtyping {

using namespace mainforms;

// One form: who opens it, how (up to its amount field), the steps between the amount and the
// press that sends it, and the request with the amount's key and the value expected for 5,000.12.
struct MoneyForm
{
    const char *name;
    QString email;
    std::function<QLineEdit *(FormsInMainWindow &)> open;
    std::function<QPushButton *(FormsInMainWindow &, QWidget *form)> ready;
    QString path;
    QString key;
    QJsonValue sent;
};

void PrintTo(const MoneyForm &form, std::ostream *out) { *out << form.name; }

const QString kDemo = QStringLiteral("demo@quorvex.test");

QList<MoneyForm> moneyForms()
{
    const QString organ = peer::FundsModes::organEmail;
    return {
        { "exchange", kDemo,
          [](FormsInMainWindow &t) -> QLineEdit * {
              ExchangePage *form = t.exchangeForm(0);
              return form ? form->amountField()->controller() : nullptr;
          },
          [](FormsInMainWindow &, QWidget *form) {
              return form->findChild<QPushButton *>("submit");
          },
          kExchange, QStringLiteral("amount"), QJsonValue(QStringLiteral("5000.12")) },
        { "withdrawal", kDemo,
          [](FormsInMainWindow &t) -> QLineEdit * {
              TradeWithDropPage *form = t.withdrawalForm(QStringLiteral("HKD"));
              return form ? form->findChild<QLineEdit *>("withDropMoney") : nullptr;
          },
          [](FormsInMainWindow &t, QWidget *form) { return t.withdrawalReady(form); }, kWithdraw,
          QStringLiteral("money"), QJsonValue(QStringLiteral("5000.12")) },
        { "institution transfer", organ,
          [](FormsInMainWindow &t) -> QLineEdit * {
              MyTransferPage *form = t.transferForm(QStringLiteral("HKD"));
              return form ? form->findChild<MyAlertFieldPage *>("transferMoney")->controller()
                          : nullptr;
          },
          [](FormsInMainWindow &, QWidget *form) {
              return form->findChild<QPushButton *>("submitButton");
          },
          kTransfer, QStringLiteral("money"), QJsonValue(5000.12) },
        { "deposit notice", kDemo,
          [](FormsInMainWindow &t) -> QLineEdit * {
              QWidget *form = t.depositForm();
              return form ? form->findChild<QLineEdit *>("goldenMoney") : nullptr;
          },
          [](FormsInMainWindow &t, QWidget *form) { return t.depositReady(form); }, kNotice,
          QStringLiteral("money"), QJsonValue(QStringLiteral("5000.12")) },
    };
}

class MoneyFieldTypingTest : public FormsInMainWindow, public testing::WithParamInterface<MoneyForm>
{
protected:
    void TearDown() override
    {
        QGuiApplication::clipboard()->setText(m_clipboard);
        FormsInMainWindow::TearDown();
    }

    // Empties the field as a user does (select all, delete) and types `text` key by key, the
    // form redrawing between keys as it does for a person typing.
    static void retype(QLineEdit *field, const QString &text)
    {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        drainEvents();
        for (const QChar key : text) {
            QTest::keyClicks(field, QString(key));
            drainEvents();
        }
    }
    // Selects the whole amount and pastes `text` over it from the clipboard.
    static void pasteOver(QLineEdit *field, const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        drainEvents();
    }

    const QString m_clipboard = QGuiApplication::clipboard()->text();
};

TEST_P(MoneyFieldTypingTest, KeepsTwoDecimalsWithOrWithoutSeparatorsAndSendsTwo)
{
    const MoneyForm &money = GetParam();
    m_email = money.email;
    openMineTab(money.email);
    ASSERT_FALSE(HasFatalFailure());
    // Room for every amount typed, no penalty confirmation between the press and the request.
    if (money.email == kDemo) {
        peer::FundsModes::setAvailable(account(), "HKD", 2000000.0);
        account().withdrawalInterest["HKD"] = 0.0;
    } else {
        account().organAccounts[0].cash["HKD"] = peer::PeerCash { 2000000.0, 0.0 };
    }
    QLineEdit *field = money.open(*this);
    ASSERT_NE(field, nullptr);
    field->setFocus();

    const struct
    {
        const char *typed;
        const char *shown;
    } typing[] = {
        { "12.345", "12.34" },
        { "999.999", "999.99" },
        { "5000.123", "5,000.12" },
        { "1000.5", "1,000.5" },
        { "1234567.891", "1,234,567.89" },
        { "1234567.8912", "1,234,567.89" },
    };
    for (const auto &c : typing) {
        retype(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->text().toStdString(), c.shown) << "typed " << c.typed;
    }

    // A paste over a shown amount: one with a third decimal is refused whole, separators or
    // not; one with two is taken and shown with the separators.
    const struct
    {
        const char *pasted;
        const char *shown;
    } pasting[] = {
        { "9876.543", "5,000.12" },
        { "1,234,567.891", "5,000.12" },
        { "9,876.5", "9,876.5" },
        { "1234567.89", "1,234,567.89" },
    };
    for (const auto &c : pasting) {
        retype(field, QStringLiteral("5000.12"));
        ASSERT_EQ(field->text().toStdString(), "5,000.12");
        pasteOver(field, QString::fromLatin1(c.pasted));
        EXPECT_EQ(field->text().toStdString(), c.shown) << "pasted " << c.pasted;
    }

    // What goes out is what the field kept.
    retype(field, QStringLiteral("5000.123"));
    EXPECT_EQ(field->text().toStdString(), "5,000.12");
    QPushButton *submit = money.ready(*this, top());
    ASSERT_NE(submit, nullptr);
    click(submit);
    answered(money.path, 1);
    EXPECT_EQ(requests(money.path), 1);
    EXPECT_EQ(m_peer.lastRequest(money.path).json.value(money.key), money.sent)
        << m_peer.lastRequest(money.path).body.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryMoneyForm, MoneyFieldTypingTest, testing::ValuesIn(moneyForms()),
                         [](const testing::TestParamInfo<MoneyForm> &info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

} // namespace moneyfieldtyping
