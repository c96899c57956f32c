// The deposit road against the test peer: the entries dialog, the notice form's checks and
// body, the receipt pictures and the company's bank account.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBrowser>

#include "dialog/mine/choose_box_page.h"
#include "dialog/trade/my_start_golden_company_account.h"
#include "dialog/trade/qx_trade_golden_page.h"
#include "dialog/trade/qx_trade_start_golden_page.h"
#include "funds_fixture.h"
#include "utils/translation/messages.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/radio_list_tile_super.h"

namespace {

using namespace fundstest;

// Drives the deposit form as a user would, by clicks and keys on widgets looked up by object name,
// then reads what the peer received, which toasts appeared and what the form's state holds. The
// file dialog is replaced by a queue: a test puts paths into m_picks, and each opening of the
// picker takes the first one. Waiting goes by request counts that run on through a whole test, so
// helpers note the count before they act. Checks that no request was sent pause first, since a
// stray one needs time to arrive.
class DepositTest : public FundsPeerTest
{
protected:
    void SetUp() override
    {
        FundsPeerTest::SetUp();
        logIn();
        // An empty queue yields an empty path, which plays a cancelled picker.
        QxTradeStartGoldenPage::setFilePicker(
            [this](QWidget *) { return m_picks.isEmpty() ? QString() : m_picks.takeFirst(); });
    }
    void TearDown() override
    {
        // The picker is a static setting whose function points at this fixture, so it is cleared
        // before the fixture goes.
        QxTradeStartGoldenPage::setFilePicker({});
        FundsPeerTest::TearDown();
    }

    // Opens the form the way the banner of the entries dialog does.
    QxTradeStartGoldenPage *openForm()
    {
        // Counted from this opening: an earlier one has already had its cards.
        const int cards = m_peer.requestCount(kCards);
        QxTradeGoldenPage::open();
        click(find<QWidget>("startGoldenButton"));
        auto *form = qobject_cast<QxTradeStartGoldenPage *>(topDialog());
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a method with a
        // result can't do.
        EXPECT_NE(form, nullptr);
        settle(kCards, cards + 1);
        return form;
    }
    void chooseTile(const QString &name)
    {
        auto *tile = find<ChooseBoxPage>(name);
        ASSERT_NE(tile, nullptr) << name.toStdString();
        click(tile->tile());
    }
    void typeMoney(const QString &text)
    {
        auto *field = find<QLineEdit>("goldenMoney");
        ASSERT_NE(field, nullptr);
        // Key by key, so the field's edit rule meets every character. The keys add to the text
        // already there; a test that wants a fresh amount clears the field first.
        QTest::keyClicks(field, text);
        testsupport::drainEvents();
    }
    // Picks `path` for a slot and waits for its upload.
    void pick(const QString &slot, const QString &path)
    {
        // Only for files the form accepts: a refused one sends nothing, and the wait below would
        // fail.
        const int before = m_peer.requestCount(kUpload);
        m_picks << path;
        click(find<QWidget>(slot));
        settle(kUpload, before + 1);
    }
    void submit() { click(find<QPushButton>("submitButton")); }

    QStringList m_picks;
};

TEST_F(DepositTest, EntriesReplaceTheHintAndTheBannerHandsOverToTheForm)
{
    // Hits the first query only; the second opening gets its entries.
    m_peer.injectFault(kGolden, PeerFault::errorEnvelope(QStringLiteral("1"), "系统繁忙"));
    QxTradeGoldenPage *failed = QxTradeGoldenPage::open();
    settle(kGolden);
    EXPECT_EQ(lastToast(), "系统繁忙");
    ASSERT_NE(failed->findChild<QLabel *>("goldenHint"), nullptr) << "the hint stays";
    m_overlay->closeAll();
    testsupport::drainEvents();

    peer::FundsModes::setEntries(account(), 6);
    QxTradeGoldenPage *page = QxTradeGoldenPage::open();
    EXPECT_EQ(page->size(), QSize(360, 320));
    EXPECT_FALSE(Loading::isShowing()) << "the list loads without the overlay";
    // Two, as the failed query counts as well.
    settle(kGolden, 2);
    EXPECT_EQ(page->findChild<QLabel *>("goldenHint"), nullptr);
    auto *list = page->findChild<QScrollArea *>("goldenList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->height(), 160) << "six entries scroll in a fixed area";
    QStringList texts;
    for (QLabel *l : list->findChildren<QLabel *>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("1500.0")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("3000.25"));
    EXPECT_EQ(list->findChildren<QLabel *>("statusDone").size(), 2);
    EXPECT_EQ(list->findChildren<QLabel *>("statusCrediting").size(), 4);
    click(list->findChild<QLabel *>("statusDone"));
    EXPECT_EQ(topDialog(), page) << "the status box does nothing";

    click(page->findChild<QWidget *>("startGoldenButton"));
    EXPECT_EQ(m_overlay->dialogCount(), 1) << "the entries dialog made way for the form";
    auto *form = qobject_cast<QxTradeStartGoldenPage *>(topDialog());
    ASSERT_NE(form, nullptr);
    settle(kCards);
    EXPECT_EQ(m_peer.lastRequest(kCards).json.value("type"), "1");
}

TEST_F(DepositTest, TheCardBoxNamesTheTailReadablyInBothLanguages)
{
    const struct
    {
        bool english;
        const char *shown;
    } cases[] = { { false, "示范银行  尾号1234" }, { true, "示范银行  tail No. 1234" } };
    for (const auto &c : cases) {
        Messages::instance()->switchLanguage(c.english);
        openForm();
        EXPECT_EQ(find<MyAlertButtonPage>("goldenCard")->shownText(), QString::fromUtf8(c.shown));
        // find searches the whole window by name, so the first form must be gone before the next
        // round looks for its card box.
        m_overlay->closeAll();
        testsupport::drainEvents();
    }
    // Messages is shared by the process, so the language would outlast this test.
    Messages::instance()->switchLanguage(false);
}

// Each step supplies just what the last toast asked for, so the next toast shows which check
// follows: deposit currency, account currency, amount present, above zero, within the limit,
// receipt.
TEST_F(DepositTest, ChecksInOrderSendNothingUntilTheNoticeIsComplete)
{
    openForm();
    EXPECT_EQ(find<MyAlertButtonPage>("goldenCard")->shownText(), "示范银行  尾号1234")
        << "the first card is chosen on loading";
    // A press without a toast leaves the previous one as the last. Neighbouring calls therefore
    // expect different texts; two alike in a row would pass even if the second press showed
    // nothing.
    const auto refusedWith = [&](const char *toast) {
        submit();
        EXPECT_EQ(lastToast(), QString::fromUtf8(toast));
    };
    refusedWith("请选择入金币种!");
    chooseTile("goldenUSD");
    refusedWith("请选择到账币种!");
    chooseTile("accountCNH");
    refusedWith("请输入入金金额!");
    typeMoney("0.00");
    refusedWith("入金金额需大于0!");
    // The largest amount a notice reports passes on to the next check; a cent or ten digits
    // more are refused.
    const std::pair<const char *, const char *> amounts[] = {
        { "9999999999.99", "请上传至少一张凭证!" },
        { "10000000000", "入金金额不能超过9,999,999,999.99!" },
        { "9999999999.991", "请上传至少一张凭证!" }, // the third decimal is never typed
        { "99999999999999999999", "入金金额不能超过9,999,999,999.99!" },
    };
    for (const auto &[typed, toast] : amounts) {
        SCOPED_TRACE(typed);
        find<QLineEdit>("goldenMoney")->clear();
        testsupport::drainEvents();
        typeMoney(typed);
        refusedWith(toast);
    }
    find<QLineEdit>("goldenMoney")->clear();
    testsupport::drainEvents();
    // Typed in two parts to see the text in between: grouping must keep a point with nothing
    // behind it, and the 5 must still land after that point.
    typeMoney("1234.");
    EXPECT_EQ(find<QLineEdit>("goldenMoney")->text(), "1,234.");
    typeMoney("5");
    EXPECT_EQ(find<QLineEdit>("goldenMoney")->text(), "1,234.5");
    refusedWith("请上传至少一张凭证!");
    // A request sent in error needs a moment to reach the peer; counting at once could miss it.
    pause();
    EXPECT_EQ(m_peer.requestCount(kXianxia), 0);

    pick("pictureTwo", picture("receipt.png"));
    submit();
    submit(); // a second press while the notice is on its way
    settle(kXianxia);
    // settle is content with one request or more; the pause lets a second one show up.
    pause();
    EXPECT_EQ(m_peer.requestCount(kXianxia), 1) << "one notice per confirmation";
    const QJsonObject body = m_peer.lastRequest(kXianxia).json;
    // The first card is id * 100 + 1, so user 7 would send 701.
    EXPECT_EQ(body.value("bankid").toInteger(), m_user->id * 100 + 1);
    EXPECT_EQ(body.value("cyn").toInteger(), 3);
    EXPECT_EQ(body.value("money"), QJsonValue("1234.5")) << "the amount travels as typed text";
    EXPECT_EQ(body.value("targetCurrency"), "CNH");
    // A comma joins two ids, so the empty first slot must not leave one in front.
    const QString files = body.value("files").toString();
    EXPECT_TRUE(files.startsWith("obj-")) << files.toStdString();
    EXPECT_FALSE(files.contains(',')) << "only the second slot was filled";
    EXPECT_EQ(lastToast(), "提交成功");
    EXPECT_EQ(m_overlay->dialogCount(), 0) << "the form closes and the entries do not return";
}

TEST_F(DepositTest, BothReceiptsTravelFirstSlotFirstAndARemovedOneIsNeverFiled)
{
    openForm();
    chooseTile("goldenHKD");
    chooseTile("accountHKD");
    typeMoney("100");
    pick("pictureOne", picture("one.jpg", "JPG"));
    pick("pictureTwo", picture("two.png"));
    const QStringList uploads = m_peer.state<peer::StateB>().uploads.keys();
    ASSERT_EQ(uploads.size(), 2);
    // pick waits for each upload, so index 0 is slot one's picture and index 1 slot two's.
    const PeerRequest first = m_peer.requestsTo(kUpload).at(0);
    ASSERT_NE(first.part("uid"), nullptr);
    ASSERT_NE(first.part("token"), nullptr);
    EXPECT_TRUE(first.part("file")->fileName.endsWith(".jpg"));

    // The first picture goes again: its id with it.
    auto *slotOne = find<QWidget>("pictureOne");
    click(slotOne->findChild<QAbstractButton *>("removePicture"));
    submit();
    settle(kXianxia);
    // The id is the peer's own and can't be foretold; it is looked up there and matched with the
    // second request by file name.
    const QString onlySecond = m_peer.lastRequest(kXianxia).json.value("files").toString();
    EXPECT_FALSE(onlySecond.contains(','));
    EXPECT_EQ(m_peer.state<peer::StateB>().uploads.value(onlySecond).fileName,
              m_peer.requestsTo(kUpload).at(1).part("file")->fileName);
}

TEST_F(DepositTest, FilesJoinBothIdsFirstSlotFirst)
{
    QxTradeStartGoldenPage *form = openForm();
    chooseTile("goldenCNH");
    chooseTile("accountHKD");
    typeMoney("88");
    // Slot two is filled first on purpose: upload order and slot order now differ, and only slot
    // order gives the expected text.
    pick("pictureTwo", picture("second.png", "PNG", Qt::blue));
    pick("pictureOne", picture("first.png", "PNG", Qt::green));
    // Copied: a successful notice closes the form and its state goes with it.
    const std::optional<QString> first = form->logic()->state().imgObjectId;
    const std::optional<QString> second = form->logic()->state().imgTwoObjectId;
    ASSERT_TRUE(first && second);
    submit();
    settle(kXianxia);
    EXPECT_EQ(m_peer.lastRequest(kXianxia).json.value("files").toString(), *first + "," + *second);
    EXPECT_EQ(m_peer.lastRequest(kXianxia).json.value("cyn").toInteger(), 4);
}

TEST_F(DepositTest, BadReceiptsAreRefusedBeforeAnyUploadAndLeaveTheSlot)
{
    QxTradeStartGoldenPage *form = openForm();
    pick("pictureOne", picture("kept.png"));
    // A reference to the live state, so the loop sees each change; path and id are copied to
    // compare with.
    const TradeStartGoldenState &s = form->logic()->state();
    const QString keptPath = s.img;
    const std::optional<QString> keptId = s.imgObjectId;
    ASSERT_TRUE(keptId);

    // 10,485,761 bytes, one over 10 MB.
    QByteArray tooLarge(10 * 1024 * 1024 + 1, '\0');
    const QByteArray png = [&] {
        QFile f(picture("head.png"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Overwrites as many bytes as it brings, so the length stays one over the limit and the file
    // still starts as a real PNG.
    tooLarge.replace(0, png.size(), png);
    const QString bad[] = {
        file("notes.txt", "not a picture"),
        file("fake.png", "GIF89a not really a png"),
        file("cut.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4)), // a JPEG start and nothing to decode
        file("big.png", tooLarge),
        m_dir.filePath("missing.png"),
    };
    for (const QString &path : bad) {
        // Each round expects the same toast; one left over would pass for a new one.
        m_toasts.clear();
        // Not through pick, which waits for an upload that must not come.
        m_picks << path;
        click(find<QWidget>("pictureOne"));
        EXPECT_EQ(lastToast(), "请选择不超过10MB的JPG或PNG图片") << path.toStdString();
        EXPECT_EQ(s.img, keptPath);
        EXPECT_EQ(s.imgObjectId, keptId);
    }
    pause();
    EXPECT_EQ(m_peer.requestCount(kUpload), 1) << "nothing refused was sent";

    // Cancelling the picker changes nothing either.
    click(find<QWidget>("pictureOne"));
    // The queue is empty by now, so the picker returned an empty path.
    EXPECT_EQ(s.imgObjectId, keptId);
}

TEST_F(DepositTest, AReplyForASupersededOrRemovedPictureIsNotFiled)
{
    QxTradeStartGoldenPage *form = openForm();
    const TradeStartGoldenState &s = form->logic()->state();
    // The first upload answers late; a new pick replaces the picture meanwhile.
    m_peer.injectFault(kUpload, PeerFault::delay(400));
    // Not through pick: it would wait out the delay, and the second picture has to be chosen
    // within it.
    m_picks << picture("slow.png");
    click(find<QWidget>("pictureOne"));
    // The slow request must arrive first, so that the delay falls on it and index 1 below is the
    // fast one.
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(kUpload) == 1; }));
    Loading::dismiss(); // the user cannot, but the late reply is what matters here
    m_picks << picture("fast.png", "PNG", Qt::yellow);
    click(find<QWidget>("pictureOne"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(kUpload) == 2; }));
    // Both uploads are answered, the late one included.
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    testsupport::drainEvents();
    // The slow answer comes last; a slot that took any answer would end with the wrong id.
    ASSERT_TRUE(s.imgObjectId);
    const auto &uploads = m_peer.state<peer::StateB>().uploads;
    EXPECT_EQ(uploads.value(*s.imgObjectId).fileName,
              m_peer.requestsTo(kUpload).at(1).part("file")->fileName)
        << "the slot holds the id of its own picture";

    // Removed while its upload runs: the id never lands.
    m_peer.injectFault(kUpload, PeerFault::delay(300));
    m_picks << picture("gone.png");
    click(find<QWidget>("pictureTwo"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(kUpload) == 3; }));
    Loading::dismiss();
    form->logic()->showCancelPictureTwo();
    // The late upload has been answered.
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    testsupport::drainEvents();
    EXPECT_FALSE(s.imgTwoObjectId);
    EXPECT_TRUE(s.imgTwo.isEmpty());
}

TEST_F(DepositTest, CompanyAccountShowsTheHtmlWithoutFetchingItsPictures)
{
    QxTradeStartGoldenPage *form = openForm();
    auto *instructions = form->findChild<QLabel *>("instructions");
    ASSERT_NE(instructions, nullptr);
    // The link is part of the label's text with no widget to click, so its signal is emitted by
    // hand.
    emit instructions->linkActivated("bank");
    settle(kBankInfo);
    auto *dialog = qobject_cast<MyStartGoldenCompanyAccount *>(topDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->width(), 460);
    const QString shown = dialog->findChild<QTextBrowser *>("companyAccountHtml")->toPlainText();
    EXPECT_TRUE(shown.contains("012-345-678901-001")) << shown.toStdString();
    dialog->grab(); // paint it, pictures included
    pause(300);
    EXPECT_EQ(m_peer.requestCount(peer::FundsModes::bankLogoPath), 0);

    // Closing it leaves the form.
    dialog->findChild<QAbstractButton *>()->click();
    testsupport::drainEvents();
    EXPECT_EQ(topDialog(), form);

    // Oversized HTML is cut at the cap.
    MyStartGoldenCompanyAccount big(QString(100 * 1024, QChar(u'汇')));
    // 102,400 characters of three UTF-8 bytes each make 307,200 bytes; the limit counts bytes, not
    // characters. Whole characters may not fill it exactly, hence at most.
    EXPECT_LE(big.bankInfo().toUtf8().size(), MyStartGoldenCompanyAccount::kMaxHtmlBytes);
}

} // namespace
