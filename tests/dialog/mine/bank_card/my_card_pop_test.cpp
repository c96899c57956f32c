// The personal bank-card form against the test peer: its checks, the pickers and what a pick
// clears, the region of a modified card, the request for a normal and an other bank, and the
// road through the e-mail code step to the saved card.
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>

#include "card_forms_fixture.h"
#include "dialog/mine/bank_card/my_card_pop_page.h"
#include "dialog/mine/bank_card/my_email_code_page.h"
#include "widgets/cross_button.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_bank_other_page.h"

namespace {

using namespace cardformstest;

// Drives the form by taps. openPicker taps a field and returns the rows of the layer that came up,
// pick taps the row with a given text, and shown reads what the field then displays. Each test
// calls start() before openForm(), because the shared context and the selection lists are put in
// place there.
class CardPopTest : public CardFormsTest
{
protected:
    MyCardPopPage *openForm()
    {
        MyCardPopPage *page = MyCardPopPage::open();
        testsupport::drainEvents();
        return page;
    }
    // The rows of the picker opened by tapping `field`, or empty when none opened.
    QList<QLabel *> openPicker(const char *field)
    {
        // The name must belong to a MyAlertButtonPage of the open form, since the found widget is
        // used at once.
        click(find<MyAlertButtonPage>(field)->locationKey());
        // The province list is fetched first, under the loading indicator.
        testsupport::waitUntil([] { return !Loading::isShowing(); });
        // The picker may still be waiting in the event queue when the indicator goes, so the queue
        // is emptied before the layer is read.
        testsupport::drainEvents();
        // A refused tap leaves no layer, and the empty list returned then is how the tests tell
        // that no picker opened.
        QWidget *layer = PopToastManager::instance()->currentLayer();
        return layer ? layer->findChildren<QLabel *>("pickRow") : QList<QLabel *>();
    }
    // Matches the row by its exact text. A missing row marks the test as failed but does not stop
    // it, so later checks still run and may fail as a consequence.
    void pick(const char *field, const QString &text)
    {
        const QList<QLabel *> rows = openPicker(field);
        for (QLabel *row : rows) {
            if (row->text() == text) {
                click(row);
                // The loop has to end with the tap: choosing a row can take the picker down, and
                // the remaining label pointers with it.
                return;
            }
        }
        ADD_FAILURE() << "no row " << text.toStdString() << " in " << field;
    }
    QString shown(const char *field) { return find<MyAlertButtonPage>(field)->value(); }
};

// The steps build on each other: each one after the first few fills one more field and keeps the
// earlier ones, so the expected toast names the next field still missing. That fixes the order as
// card number, bank, country, province, city, branch.
TEST_F(CardPopTest, ChecksRefuseInOrderBlanksLikeEmptyAndTheFormStaysOpen)
{
    start();
    MyCardPopPage *page = openForm();
    MyCardPopLogic *logic = page->logic();
    EXPECT_EQ(find<QWidget>("MyCardPopPage")->size(), QSize(360, 410));
    EXPECT_EQ(page->findChild<FieldDisablePage *>("nameField")->value(), m_user->realName);

    struct Step
    {
        std::function<void()> act;
        const char *refusal;
    };
    // The first step leaves the form untouched. The next two give a number of plain and full-width
    // (U+3000) blanks and one of dashes and a blank, and both are refused with the same toast as
    // the empty field. The last step does the same for the branch with two blanks.
    const Step steps[] = {
        { [] {}, "请输入卡号/账号" },
        { [&] { logic->changeCardNumber(QStringLiteral("  \u3000")); }, "请输入卡号/账号" },
        { [&] { typeInto("cardNoField", QStringLiteral("- -")); }, "请输入卡号/账号" },
        { [&] { typeInto("cardNoField", QStringLiteral("6222000011112222")); }, "请选择开户行" },
        { [&] { pick("bankField", QStringLiteral("招商银行")); }, "请选择国家/地区" },
        { [&] { pick("countryField", QStringLiteral("中国")); }, "请选择开户省" },
        { [&] { pick("provinceField", QStringLiteral("广东省")); }, "请选择开户市" },
        { [&] { pick("cityField", QStringLiteral("深圳市")); }, "请输入开户支行" },
        { [&] { typeInto("branchField", QStringLiteral("  ")); }, "请输入开户支行" },
    };
    for (const Step &step : steps) {
        step.act();
        submit();
        EXPECT_EQ(lastToast(), QString::fromUtf8(step.refusal));
        EXPECT_EQ(topDialog(), page) << step.refusal;
    }
    // Nine refused submits, and not one of them reached the peer.
    EXPECT_EQ(m_peer.requestCount(kSave), 0);

    typeInto("branchField", QStringLiteral(" 福田支行 "));
    submit();
    auto *code = qobject_cast<MyEmailCodePage *>(topDialog());
    ASSERT_NE(code, nullptr) << "the form gave way to the e-mail code step";
    // Once the code step is on top, the form's logic has left the registry, so the code step
    // cannot look the entered card up there.
    EXPECT_EQ(kit::Registry::instance().find<MyCardPopLogic>(), nullptr);
}

TEST_F(CardPopTest, PicksClearWhatDependsOnThemAndProvincesAreFetchedAtEveryTap)
{
    start();
    openForm();
    typeInto("cardNoField", QStringLiteral("6222000011112222"));
    // Without a country the tap ends in a toast, and the city likewise asks for its province
    // first. Both refusals come before any request, as the count of 0 below shows.
    EXPECT_TRUE(openPicker("provinceField").isEmpty());
    EXPECT_EQ(lastToast(), "请选择国家/地区");
    EXPECT_TRUE(openPicker("cityField").isEmpty());
    EXPECT_EQ(lastToast(), "请选择开户省");
    EXPECT_EQ(m_peer.requestCount(kArea), 0);

    pick("bankField", QStringLiteral("招商银行"));
    pick("countryField", QStringLiteral("中国"));
    pick("provinceField", QStringLiteral("广东省"));
    // The list is asked for with the chosen country's code: 86 here, and 852 further down after
    // the country is changed.
    EXPECT_EQ(m_peer.lastRequest(kArea).json.value("id"), "86");
    pick("cityField", QStringLiteral("广州市"));
    typeInto("branchField", QStringLiteral("天河支行"));
    EXPECT_EQ(shown("cityField"), "广州市");

    // Another province empties the city; the list is asked for again.
    pick("provinceField", QStringLiteral("重庆市"));
    // Two province picks made two requests although the country stayed the same, and the city pick
    // between them added none.
    EXPECT_EQ(m_peer.requestCount(kArea), 2);
    EXPECT_EQ(shown("cityField"), QString());
    submit();
    EXPECT_EQ(lastToast(), "请选择开户市");

    // Another country empties province and city; the next list is that country's.
    pick("countryField", QStringLiteral("中国香港"));
    EXPECT_EQ(shown("provinceField"), QString());
    // With the province emptied, the city picker is blocked again and names the province as the
    // missing step, just as on a fresh form.
    EXPECT_TRUE(openPicker("cityField").isEmpty());
    EXPECT_EQ(lastToast(), "请选择开户省");
    pick("provinceField", QStringLiteral("香港"));
    EXPECT_EQ(m_peer.lastRequest(kArea).json.value("id"), "852");
    pick("cityField", QStringLiteral("湾仔区"));

    // Another bank empties the whole region and the branch.
    pick("bankField", QStringLiteral("中国银行（香港）"));
    for (const char *field : { "countryField", "provinceField", "cityField" })
        EXPECT_EQ(shown(field), QString()) << field;
    EXPECT_EQ(find<MyAlertFieldPage>("branchField")->text(), QString());
    submit();
    // The checks run in field order, so a toast about the country also shows that the card number
    // and the newly picked bank were kept.
    EXPECT_EQ(lastToast(), "请选择国家/地区");
    EXPECT_TRUE(openPicker("provinceField").isEmpty()) << "the region must be chosen again";
}

TEST_F(CardPopTest, AFailedProvinceListIsAToastAndOpensNoPicker)
{
    start();
    openForm();
    pick("bankField", QStringLiteral("招商银行"));
    pick("countryField", QStringLiteral("中国"));
    // The fault must be set before the tap, because the tap itself sends the request for the
    // provinces.
    m_peer.injectFault(kArea, PeerFault::errorEnvelope("1", QStringLiteral("地区服务维护中")));
    EXPECT_TRUE(openPicker("provinceField").isEmpty());
    settle(kArea);
    EXPECT_EQ(lastToast(), "地区服务维护中");
    EXPECT_FALSE(Loading::isShowing());
    // Neither the loading indicator nor an empty picker layer may stay over the form after the
    // failure.
    EXPECT_FALSE(PopToastManager::instance()->isShowing());
}

TEST_F(CardPopTest, PickersSitUnderTheirFieldAndScrollPastTenRows)
{
    start();
    auto *splash = kit::Registry::instance().find<SplashLogic>();
    // A reference into the live state, not a copy: the form's picker is built from this list, so
    // resizing it here changes the number of rows.
    QList<LoadBankType> &banks = splash->state().loadInitConfig->bankTypeList;
    // Sets the list to exactly bankCount entries, opens the picker and returns its geometry
    // together with the field's anchor. Padding and then cutting lets the calls go up from 10 to
    // 11 and down to 3 in one test.
    const auto pickerOf = [&](int bankCount) {
        while (banks.size() < bankCount)
            banks << LoadBankType { .id = 100 + banks.size(), .name = "示范", .code = "SF" };
        banks = banks.mid(0, bankCount);
        MyCardPopPage *page = openForm();
        openPicker("bankField");
        QWidget *layer = PopToastManager::instance()->currentLayer();
        QWidget *picker = layer ? layer->findChild<QWidget *>("bankPicker") : nullptr;
        EXPECT_NE(picker, nullptr);
        // The anchor is taken while the form is still open, because the field goes away with the
        // form closed below.
        const QRect box(PopToastManager::anchorOf(find<MyAlertButtonPage>("bankField")->locationKey()),
                        QSize(220, 0));
        const QRect at = picker ? picker->geometry() : QRect();
        // The layer goes first and then the form, and the events are drained so that the next call
        // finds the fields of its own form and not of this one.
        PopToastManager::instance()->dissmiss();
        page->logic()->closeDialog();
        testsupport::drainEvents();
        return std::pair { at, box };
    };
    // A row is 30 high: 3 rows give 90 and 10 rows give 300. With 11 rows the height stays at 300
    // instead of growing to 330, so the list has to scroll. The picker starts 26 below the field's
    // anchor and is 220 wide.
    const auto [ten, box] = pickerOf(10);
    EXPECT_EQ(ten, QRect(box.topLeft() + QPoint(0, 26), QSize(220, 300)));
    EXPECT_EQ(pickerOf(11).first.size(), QSize(220, 300));
    EXPECT_EQ(pickerOf(3).first.height(), 90);
}

TEST_F(CardPopTest, AnOtherBankAsksOnlyForDetailsAndSendsNoRegion)
{
    start();
    MyCardPopPage *page = openForm();
    typeInto("cardNoField", QStringLiteral("88001234"));
    // A normal bank and a country are picked first on purpose: the later change to the other bank
    // must leave nothing of that region in the request.
    pick("bankField", QStringLiteral("招商银行"));
    pick("countryField", QStringLiteral("中国"));
    pick("bankField", QStringLiteral("其他银行"));
    auto *details = page->findChild<MyBankOtherPage *>("detailField");
    EXPECT_TRUE(details->isVisible());
    for (const char *field : { "countryField", "provinceField", "cityField" })
        EXPECT_FALSE(find<QWidget>(field)->isVisible()) << field;
    EXPECT_FALSE(find<QWidget>("branchField")->isVisible());

    // A QPlainTextEdit receives its mouse events on the viewport, so the tap goes there and not to
    // the edit itself.
    click(details->controller()->viewport());
    EXPECT_TRUE(details->isHighlighted());
    details->controller()->setPlainText(QStringLiteral("   "));
    submit();
    EXPECT_EQ(lastToast(), "请输入详细信息");
    EXPECT_FALSE(details->isHighlighted()) << "the submit ends the details' highlight";
    details->controller()->setPlainText(QStringLiteral(" Beneficiary's Name: Li, Swift Code: X "));
    const ReqAddBankCard request = page->logic()->request();
    // The details travel in branchName, and the blanks at both ends are kept: trimming serves the
    // check for emptiness, not the value sent.
    EXPECT_EQ(request.branchName, " Beneficiary's Name: Li, Swift Code: X ");
    // The region is absent from the request, which is different from being present as empty text.
    EXPECT_FALSE(request.country || request.province || request.city);
    EXPECT_FALSE(request.id) << "adding: no id";

    click(details->labelBox());
    QWidget *layer = PopToastManager::instance()->currentLayer();
    ASSERT_NE(layer, nullptr);
    QWidget *help = layer->findChild<QWidget *>("otherDetailHelp");
    ASSERT_NE(help, nullptr);
    // The help box has the same size as the form and is centred in a 1200 by 800 area, which puts
    // its top left corner at (420, 195).
    EXPECT_EQ(help->geometry(), QRect((1200 - 360) / 2, (800 - 410) / 2, 360, 410));
    EXPECT_EQ(help->findChild<QLabel *>("otherDetailNote")->text(),
              QStringLiteral("信息之间请使用\",\"分隔；如有不清楚的信息，请与银行客服联系。"));
    PopToastManager::instance()->dissmiss();

    submit();
    ASSERT_NE(qobject_cast<MyEmailCodePage *>(topDialog()), nullptr);
    sendCode();
    typeInto("codeField", peerCode());
    submit();
    settle(kSave);
    const QJsonObject body = m_peer.lastRequest(kSave).json;
    // QJsonObject::value() gives Undefined for a missing key, and isNull() is false for that. The
    // check therefore demands that the four keys are sent with an explicit null, not left out.
    for (const char *key : { "id", "country", "province", "city" })
        EXPECT_TRUE(body.value(key).isNull()) << key;
    EXPECT_EQ(body.value("bankCode"), "QTYH");
    EXPECT_EQ(lastToast(), "添加成功");
    EXPECT_EQ(account().bankCards.size(), 3);
}

TEST_F(CardPopTest, ModifyingANormalCardLoadsItsRegionAndSavesWithThePeersCode)
{
    start(QStringLiteral("demo@quorvex.test"), 0, true);
    // A copy, so the checks after the save still compare with the card as it was before the
    // change.
    const BankCardListModel card = *m_list->state().selectCard;
    ASSERT_EQ(card.city, "440300");
    MyCardPopPage *page = openForm();
    // Opening the form on a stored card requests the area list by itself, and the region names can
    // be shown only after the answer, so the test waits before reading them.
    settle(kArea);
    EXPECT_EQ(m_peer.lastRequest(kArea).json.value("id"), "86");
    EXPECT_EQ(find<MyAlertFieldPage>("cardNoField")->text(), card.cardNoEdit);
    EXPECT_EQ(shown("bankField"), card.bankName);
    EXPECT_EQ(shown("countryField"), "中国");
    EXPECT_EQ(shown("provinceField"), "广东省");
    EXPECT_EQ(shown("cityField"), "深圳市") << "the card's own city, not the first listed";
    EXPECT_EQ(find<MyAlertFieldPage>("branchField")->text(), card.branchName);
    // The city picker opens without any pick before it, which it would refuse if the loaded
    // province did not count as chosen.
    EXPECT_EQ(openPicker("cityField").size(), 2) << "the region counts as chosen";
    PopToastManager::instance()->dissmiss();

    typeInto("branchField", QStringLiteral("深圳福田支行"));
    submit();
    ASSERT_NE(qobject_cast<MyEmailCodePage *>(topDialog()), nullptr);
    EXPECT_NE(topDialog(), page);
    sendCode();
    typeInto("codeField", peerCode());
    submit();
    settle(kSave);
    const PeerRequest sent = m_peer.lastRequest(kSave);
    // QJsonObject sorts its keys, so the order of sending is checked through bodyKeys(). Comparing
    // the first eight leaves open which keys follow them.
    EXPECT_EQ(sent.bodyKeys().mid(0, 8), (QStringList { "id", "cardNo", "bankCode", "branchName",
                                              "country", "province", "city", "code" }));
    EXPECT_EQ(sent.json.value("id"), QString::number(card.id));
    EXPECT_EQ(sent.json.value("country"), "86");
    EXPECT_EQ(sent.json.value("province"), "440000");
    EXPECT_EQ(sent.json.value("city"), "440300");
    EXPECT_EQ(sent.json.value("code"), peerCode());
    EXPECT_EQ(lastToast(), "修改成功");
    // One save announces one reload to the bank-card tab; a second event would raise this count.
    EXPECT_EQ(m_reloadCount, 1);
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(account().bankCards.at(0).toObject().value("branchName"), "深圳福田支行");
    // The log shows neither the code nor the whole card number.
    EXPECT_TRUE(logHides(peerCode()));
    EXPECT_TRUE(logHides(card.cardNoEdit));
    // The last four characters do appear in the log. This also proves that lines were captured at
    // all, since the two checks above would pass on an empty log as well.
    EXPECT_FALSE(logHides(card.cardNoEdit.right(4)));
}

TEST_F(CardPopTest, ModifyingACardOfUnknownRegionKeepsItsValues)
{
    // Country empty: the mainland (id 1); a province and a country that no list knows.
    logIn();
    // start() copies the cards out of the peer's account, so the stored card has to be changed
    // before it runs. That is why the login comes first here.
    QJsonObject odd = account().bankCards.at(0).toObject();
    odd.insert("country", "");
    odd.insert("province", "990000");
    odd.insert("city", "990100");
    account().bankCards.replace(0, odd);
    // The areas of 86 are filed under id 1 too, so the request for the mainland gets a proper
    // list, though one without province 990000.
    m_peer.state<peer::StateB>().areas.insert("1", m_peer.state<peer::StateB>().areas.value("86"));
    start(QStringLiteral("demo@quorvex.test"), 0, true);
    openForm();
    settle(kArea);
    EXPECT_EQ(m_peer.lastRequest(kArea).json.value("id"), "1");
    EXPECT_EQ(shown("countryField"), "中国大陆");
    // The stored codes match nothing in the list, so both fields stay blank, yet the submit below
    // still passes the region checks.
    EXPECT_EQ(shown("provinceField"), QString());
    EXPECT_EQ(shown("cityField"), QString());
    submit();
    EXPECT_NE(qobject_cast<MyEmailCodePage *>(topDialog()), nullptr)
        << "the region counts as chosen once the list arrived";
}

// Differs from the test before it in that the country is unknown as well, so no name can be shown
// for any part of the region.
TEST_F(CardPopTest, ModifyRequestCarriesTheCardsRegionWhenNothingMatches)
{
    logIn();
    QJsonObject odd = account().bankCards.at(0).toObject();
    odd.insert("country", "4242");
    odd.insert("province", "990000");
    odd.insert("city", "990100");
    account().bankCards.replace(0, odd);
    start(QStringLiteral("demo@quorvex.test"), 0, true);
    MyCardPopPage *page = openForm();
    settle(kArea);
    EXPECT_EQ(shown("countryField"), QString()) << "a country no list knows shows empty";
    const ReqAddBankCard request = page->logic()->request();
    // The request falls back to the codes stored on the card. Sending blanks instead would wipe
    // the region of a card the user never meant to change.
    EXPECT_EQ(request.country, "4242");
    EXPECT_EQ(request.province, "990000");
    EXPECT_EQ(request.city, "990100");
}

TEST_F(CardPopTest, ModifyFormWhoseAreaListFailsAsksForTheRegionAgain)
{
    // The form asks for the areas as it opens, so the fault has to be waiting before that.
    m_peer.injectFault(kArea, PeerFault::errorEnvelope("1", QStringLiteral("地区服务维护中")));
    start(QStringLiteral("demo@quorvex.test"), 0, true);
    openForm();
    settle(kArea);
    EXPECT_EQ(lastToast(), "地区服务维护中");
    submit();
    // Here the region does not count as chosen: the stored codes are accepted after a list has
    // arrived, and a failed request sends the user back to the country.
    EXPECT_EQ(lastToast(), "请选择国家/地区");
}

TEST_F(CardPopTest, ModifyingAnOtherBankCardFillsTheDetailsAndAsksNoAreas)
{
    start(QStringLiteral("demo@quorvex.test"), 1, true);
    const BankCardListModel card = *m_list->state().selectCard;
    ASSERT_EQ(card.bankCode, "QTYH");
    MyCardPopPage *page = openForm();
    // There is no answer to wait for when no request is expected, so the test lets some time pass
    // in which a wrong one would show up.
    pause();
    EXPECT_EQ(m_peer.requestCount(kArea), 0);
    // The details are read back from branchName, the same field that carries them when such a card
    // is added.
    EXPECT_EQ(page->findChild<MyBankOtherPage *>("detailField")->text(), card.branchName);
    EXPECT_FALSE(find<QWidget>("countryField")->isVisible());
    const ReqAddBankCard request = page->logic()->request();
    EXPECT_EQ(request.id, QString::number(card.id));
    EXPECT_EQ(request.cardNo, card.cardNoEdit);
    EXPECT_FALSE(request.country.has_value());
}

TEST_F(CardPopTest, CardNumbersAreTextKeptAsTyped)
{
    // A stored number with letters and leading zeros survives the keys typed after it.
    start(QStringLiteral("demo@quorvex.test"), 1, true);
    MyCardPopPage *page = openForm();
    QLineEdit *edit = find<MyAlertFieldPage>("cardNoField")->controller();
    ASSERT_EQ(edit->text(), "HK005678");
    edit->setFocus();
    // Moves the caret behind the last character without selecting, so that the 9 is appended;
    // typed over a selection it would replace the stored number.
    edit->end(false);
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(edit->text(), "HK0056789");
    EXPECT_EQ(page->logic()->request().cardNo, "HK0056789");

    // Keys are judged one by one. The point is dropped and the digits after it stay; of 28 digits
    // the first 20 remain. In the last case the dash after the 20th digit is still taken and the
    // 21st digit is not, which leaves the trailing dash.
    const struct
    {
        const char *typed, *shown;
    } cases[] = {
        { "004123456789", "004123456789" },
        { "6222021234.56", "622202123456" }, // no point: a card number is no amount
        { "0000111122223333444455556666", "00001111222233334444" }, // 20 characters at most
        // The bound counts digits and letters: the blanks of a written number are extra.
        { "6222 0212 3456 7890 123", "6222 0212 3456 7890 123" },
        { "6222-0212-3456-7890-1234-5", "6222-0212-3456-7890-1234-" },
    };
    for (const auto &c : cases) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(page->logic()->request().cardNo, edit->text()) << c.typed;
    }
    // A pasted number over the bound is refused whole rather than cut short.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // insert() offers the text in one piece, as pasting does. These 21 digits exceed the bound and
    // the field stays empty, while the 20 digits below pass although the blanks make them 24
    // characters long.
    edit->insert(QStringLiteral("6222 0212 3456 7890 1234 5"));
    EXPECT_EQ(edit->text(), "");
    edit->insert(QStringLiteral("6222 0212 3456 7890 1234"));
    EXPECT_EQ(edit->text(), "6222 0212 3456 7890 1234");
}

TEST_F(CardPopTest, ClosingTheFormEndsItsPickerSubscriptions)
{
    start();
    MyCardPopPage *page = openForm();
    click(page->findChild<CrossButton *>());
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(kit::Registry::instance().find<MyCardPopLogic>(), nullptr);
    // With the form gone no picker is left to publish a pick, so the event is fired by hand. A
    // subscription that outlived the form would run into its destroyed logic here.
    eventPopBus().fire(EventPopBankResult { std::make_shared<const LoadBankType>() });
    testsupport::drainEvents(); // a closed form takes no pick (nothing left to crash on)
    EXPECT_EQ(m_peer.requestCount(kSave), 0);
}

} // namespace
