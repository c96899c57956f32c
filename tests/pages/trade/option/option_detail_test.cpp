// The contract detail dialog: its rows and height per status and list, and the agreement
// upload of a contract awaiting it against the test peer.

#include <QFile>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "option_fixture.h"
#include "utils/http/http_manager.h"
#include "pages/trade/option/option_pop_detail_page.h"
#include "pages/trade/option/option_trade_logic.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"

using namespace optiontest;

namespace {

// Checks the contract detail dialog on two levels. The row tests build models by hand and call the
// row and height functions of OptionPopDetailLogic directly, with no peer and no window. The
// agreement tests log in against the test peer, look up a contract in status 6, fetch it and open
// a real dialog whose file chooser is replaced by a lambda. Choosing a file uploads it, confirming
// registers the uploaded file, and the outcome is read from the peer's request counts, the
// recorded toasts and the controller's state. Request counts add up over a test, so later waits
// pass a running total.
QStringList labels(const QList<QPair<QString, QString>> &rows)
{
    QStringList out;
    for (const auto &row : rows)
        out << row.first;
    return out;
}

QString valueOf(const QList<QPair<QString, QString>> &rows, const QString &label)
{
    for (const auto &row : rows) {
        if (row.first == label)
            return row.second;
    }
    return QStringLiteral("<none>");
}

// Builds one exercise record whose date depends on the id, so that several records differ: id 1
// gives 2024-06-03 and id 3 gives 2024-06-05. The pattern has room for one digit, so ids must stay
// at 7 or below.
OptionExerciseDetail exercise(qint64 id)
{
    OptionExerciseDetail e;
    e.id = id;
    e.exerciseStyle = QStringLiteral("现金交割");
    // On a trading day from the contract's exercisable date on, paying the call's rise over
    // its initial price (372.5).
    e.exerciseDate = QStringLiteral("2024-06-0%1").arg(id + 2);
    e.nominalPrincipal = QStringLiteral("100000");
    e.exercisePrice = QStringLiteral("390.0000");
    // Follows from the other figures: 100000 * (390 - 372.5) / 372.5 = 4697.99, rounded to cents.
    e.exerciseClearSum = QStringLiteral("4697.99");
    return e;
}

// A call contract with its figures filled in and just the status left to the caller. The
// exercisable nominal and both exercise lists are left unset, which the tests below rely on for
// the "--" value and for the heights without exercises.
TradeOptionModel model(qint64 status)
{
    TradeOptionModel m;
    m.id = 77;
    m.status = status;
    m.contractNo = QStringLiteral("OTC77");
    m.commodity = QStringLiteral("腾讯控股");
    m.code = QStringLiteral("00700");
    m.mType = 1;
    m.principal = QStringLiteral("1000000");
    m.principalCny = QStringLiteral("HKD");
    m.cny = QStringLiteral("HKD");
    m.accountCurrency = QStringLiteral("HKD");
    m.openPrice = 372.5;
    m.price = 380;
    m.optionFee = QStringLiteral("50000");
    m.canNominalPrice = QStringLiteral("365.1");
    m.stopDate = QStringLiteral("2024-05-01");
    m.canNominalDate = QStringLiteral("2024-06-01");
    m.lastPrice = QStringLiteral("390");
    m.settleMoney = QStringLiteral("51250");
    return m;
}

// These are translation keys, passed through tr_ before they are compared, so a key need not be
// the text on screen. The nine of them open both expected lists, in this order.
const QStringList kAlways { "合约编号", "交易方向", "标的证券", "风格", "类型", "期限", "合约结构",
                            "交易账户币种", "名义本金" };

TEST(OptionDetailRows, RowsFollowTheStatusAndTheList)
{
    ordertest::useChinese();
    // A contract still running is expected to show 9 + 10 = 19 rows, an ended one 9 + 8 = 17. The
    // order counts as well, since whole lists are compared.
    const QStringList current = kAlways
        + QStringList { "可行权名义本金", "期初价", "可行权价", "现价2", "期权费率", "期权费",
                        "交易日", "可行权日", "到期日", "状态" };
    const QStringList ended = kAlways
        + QStringList { "期初价", "期权费率", "期权费", "交易日", "终止日", "状态", "最终价格",
                        "结算金额" };
    struct Case
    {
        qint64 status;
        int detailType;
        QStringList labels;
    };
    // List type 0 goes with the current contracts and 1 with the ended ones. The status is passed
    // beside the model, as the dialog does with a fetched contract.
    for (const Case &c : { Case { 2, 0, current }, Case { 5, 1, ended } }) {
        QStringList shown;
        for (const OptionPopDetailLogic::Row &row : OptionPopDetailLogic::rows(model(c.status), c.status, c.detailType))
            shown << row.label;
        QStringList expected;
        for (const QString &key : c.labels)
            expected << tr_(key);
        EXPECT_EQ(shown, expected) << c.status;
    }
}

TEST(OptionDetailRows, ValuesUseTheAmountRules)
{
    ordertest::useChinese();
    auto value = [](const TradeOptionModel &m, const char *label) {
        for (const OptionPopDetailLogic::Row &row : OptionPopDetailLogic::rows(m, m.status, 0)) {
            if (row.label == tr_(label))
                return row.value;
        }
        return QStringLiteral("<none>");
    };
    TradeOptionModel m = model(2);
    // The number of decimals depends on the kind of amount: 365.1 as a price gets four, the
    // principal gets none, and the fee of 50000 gets two.
    EXPECT_EQ(value(m, "可行权价"), QStringLiteral("365.1000 HKD"));
    EXPECT_EQ(value(m, "名义本金"), QStringLiteral("1,000,000 HKD"));
    EXPECT_EQ(value(m, "期权费"), QStringLiteral("50,000.00 HKD"));
    EXPECT_EQ(value(m, "类型"), QStringLiteral("看涨"));
    // The model leaves this field unset, and an unset amount is shown as a dash rather than as 0.
    EXPECT_EQ(value(m, "可行权名义本金"), QStringLiteral("--"));
    // A price of zero counts as no price, just like blank text and text that is not a number.
    for (const char *price : { "0", "", "abc" }) {
        m.canNominalPrice = QString::fromUtf8(price);
        EXPECT_EQ(value(m, "可行权价"), QStringLiteral("--")) << price;
    }
    m.mType = 2;
    EXPECT_EQ(value(m, "类型"), QStringLiteral("看跌"));
    // 1e400 is beyond the range of a double (about 1.8e308). It has to end as a dash and not as an
    // infinite amount.
    m.principal = QStringLiteral("1e400");
    m.optionFee = QStringLiteral("abc");
    EXPECT_EQ(value(m, "名义本金"), QStringLiteral("--"));
    EXPECT_EQ(value(m, "期权费"), QStringLiteral("--"));
    // The final price belongs to the ended status. Here it is asked for with list type 0, so the
    // row follows the status and not the list the dialog was opened from.
    TradeOptionModel ended = model(5);
    ended.lastPrice.clear();
    EXPECT_EQ(value(ended, "最终价格"), QStringLiteral("--"));
}

TEST(OptionDetailRows, ExerciseSectionsAndHeights)
{
    ordertest::useChinese();
    TradeOptionModel m = model(7);
    // The height follows the status passed in, not the one in the model: the same model of status
    // 7 gives 550 for 7 and 630 for 6.
    EXPECT_EQ(OptionPopDetailLogic::dialogHeight(m, 7), 550);
    EXPECT_EQ(OptionPopDetailLogic::dialogHeight(m, 6), 630);
    // One exercise under review and two on record. They raise the height for status 7 from 550 to
    // 600 but leave status 6 at 630.
    m.checkOptionexerciseList = exercise(1);
    m.optionexerciseList = { exercise(2), exercise(3) };
    EXPECT_EQ(OptionPopDetailLogic::dialogHeight(m, 7), 600);
    EXPECT_EQ(OptionPopDetailLogic::dialogHeight(m, 6), 630);

    const QList<OptionPopDetailLogic::Row> rows = OptionPopDetailLogic::rows(m, 7, 0);
    QStringList titles;
    int exerciseRows = 0;
    for (const OptionPopDetailLogic::Row &row : rows) {
        if (row.kind == OptionPopDetailLogic::Row::Title)
            titles << row.label;
        // Each exercise contributes these five labels, so one under review plus two on record make
        // 3 * 5 = 15 rows. The count would also reveal a section that shows just its first record.
        if (row.label == tr_("行权方式") || row.label == tr_("行权日期")
            || row.label == tr_("行权名义本金") || row.label == tr_("行权价格")
            || row.label == tr_("行权结算金额"))
            ++exerciseRows;
    }
    EXPECT_EQ(titles, QStringList({ tr_("行权审核"), tr_("行权记录") }));
    EXPECT_EQ(exerciseRows, 15);
    // A default-built detail stands for no exercise under review. With the records cleared too,
    // neither section may leave its title behind.
    m.checkOptionexerciseList = OptionExerciseDetail {};
    m.optionexerciseList.clear();
    for (const OptionPopDetailLogic::Row &row : OptionPopDetailLogic::rows(m, 7, 0))
        EXPECT_NE(row.kind, OptionPopDetailLogic::Row::Title);
}

class OptionAgreementTest : public OptionPeerTest
{
protected:
    void SetUp() override
    {
        OptionPeerTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the code would go on to account(), which dereferences m_user, and that may still be
        // null.
        if (HasFatalFailure())
            return;
        // With several contracts in status 6 the last one is taken. An id of 0 means that none was
        // found, which the assertion below turns into a clear message.
        for (const QJsonValue &v : account().currentOptions) {
            if (v.toObject().value("status").toInteger() == 6)
                m_contractId = v.toObject().value("id").toInteger();
        }
        ASSERT_NE(m_contractId, 0) << "the demo account has a contract awaiting its agreement";
    }

    // The dialog of the awaiting contract, fetched and opened as the current list does.
    OptionPopDetailPage *openAwaiting()
    {
        std::optional<TradeOptionModel> fetched;
        OptionPopDetailLogic::fetch(m_contractId, [&](const TradeOptionModel &m) { fetched = m; });
        // This is an EXPECT because ASSERT needs a void function. A failed fetch is handed on as a
        // null page instead, so callers assert on the returned pointer before using it.
        EXPECT_TRUE(testsupport::waitUntil([&] { return fetched.has_value(); }));
        testsupport::drainEvents();
        if (!fetched)
            return nullptr;
        OptionPopDetailPage *page = OptionPopDetailPage::open(*fetched, fetched->status);
        // Stands in for the file dialog. It reads m_chosen at the moment of the click, so a test
        // can change the file between two clicks, and it counts its calls so that a test can prove
        // the chooser was not reached.
        page->logic()->setPdfChooser([this] {
            ++m_chooserCalls;
            return m_chosen;
        });
        return page;
    }
    // Writes a file into the fixture's temporary directory. The QFile closes when the function
    // returns, so the content is on disk before the path is handed to an upload.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // Pending view updates are flushed first, since the icon would otherwise still show the state
    // before the last change. The image name is matched as a part of the property's text.
    bool hasIcon(OptionPopDetailPage *page, const char *image)
    {
        page->logic()->flushUpdates();
        return page->pdfIcon()->property("image").toString().contains(QLatin1String(image));
    }
    // The path must be set before the click, because the chooser reads it during the click. The
    // function does not wait for the upload, so callers follow it with answered(kUpload) or with a
    // wait for a toast.
    QString pickAndUpload(OptionPopDetailPage *page, const QString &path)
    {
        m_chosen = path;
        QTest::mouseClick(page->pdfIcon(), Qt::LeftButton);
        return path;
    }

    qint64 m_contractId = 0;
    QString m_chosen;
    int m_chooserCalls = 0;
};

TEST_F(OptionAgreementTest, TheUploadedPdfIsRegisteredAndTheListReloads)
{
    // The current list is loaded once before the dialog opens. That makes its request count 1, so
    // the reload after the registration is recognised as the second request.
    kit::Registered<OptionTradeLogic> list(nullptr);
    list->getList();
    ASSERT_TRUE(answered(kList));
    OptionPopDetailPage *page = openAwaiting();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->height(), 630);
    EXPECT_EQ(labels(page->shownRows()).value(0), QStringLiteral("合约编号"));
    EXPECT_EQ(valueOf(page->shownRows(), QStringLiteral("状态")), QStringLiteral("待签署协议"));
    EXPECT_EQ(valueOf(page->shownRows(), QStringLiteral("盈亏")), QStringLiteral("<none>"));
    EXPECT_TRUE(hasIcon(page, "pdf_upload"));
    EXPECT_EQ(page->pdfCaption()->text(), QStringLiteral("上传PDF格式"));

    // The name holds Chinese characters and a space, which the upload form has to carry unchanged
    // to the peer.
    const QByteArray first = "%PDF-1.4\nfirst agreement\n";
    pickAndUpload(page, writeFile(QStringLiteral("协议 一.pdf"), first));
    ASSERT_TRUE(answered(kUpload));
    const PeerRequest sent = m_peer.lastRequest(kUpload);
    ASSERT_NE(sent.part("file"), nullptr);
    EXPECT_EQ(sent.part("file")->fileName, QStringLiteral("协议 一.pdf"));
    EXPECT_EQ(sent.part("file")->data, first);
    // The upload is a multipart form, so the session's uid and token are looked for among its
    // parts rather than in a JSON body.
    EXPECT_NE(sent.part("uid"), nullptr);
    EXPECT_NE(sent.part("token"), nullptr);
    ASSERT_TRUE(page->logic()->state().uploadedFile);
    EXPECT_TRUE(hasIcon(page, "pdf_show"));
    EXPECT_EQ(page->pdfCaption()->text(), QStringLiteral("点击更换"));

    // A second file replaces the first; only the last one is registered.
    pickAndUpload(page, writeFile(QStringLiteral("second.pdf"), "%PDF-1.7\nsecond\n"));
    ASSERT_TRUE(answered(kUpload, 2));
    // A copy, not a reference: confirming destroys the dialog and its controller, while the object
    // id is still needed afterwards to check the request body.
    const RespUploadPicture last = *page->logic()->state().uploadedFile;
    EXPECT_EQ(last.fileName, QStringLiteral("second.pdf"));

    // Becomes null when the dialog is destroyed. After the confirmation the raw page pointer must
    // not be used again.
    QPointer<OptionPopDetailPage> guard(page);
    page->confirmButton()->click();
    ASSERT_TRUE(answered(kAddFile));
    const QJsonObject body = sentBody(kAddFile);
    EXPECT_EQ(sentKeys(kAddFile), QStringList({ "file", "id" }));
    EXPECT_EQ(body.value("id").toInteger(), m_contractId);
    // The body carries an array with a single entry whose url is the object id from the second
    // upload's reply, so the first file leaves no trace in it.
    EXPECT_EQ(body.value("file").toArray(),
              QJsonArray({ QJsonObject { { "fileName", "second.pdf" }, { "url", last.object_id } } }));
    ASSERT_TRUE(answered(kList, 2)) << "the current contracts reload";
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(kit::Registry::instance().find<OptionPopDetailLogic>(), nullptr);
    // The reloaded list must hold the same contract moved from status 6 to status 1. The flag
    // gathers over all rows, so the contract's position does not matter.
    bool reviewed = false;
    for (const TradeOptionModel &m : m_main->state().optionList)
        reviewed = reviewed || (m.id == m_contractId && m.status == 1);
    EXPECT_TRUE(reviewed);
    EXPECT_TRUE(m_toasts.isEmpty()) << m_toasts.join('|').toStdString();
}

TEST_F(OptionAgreementTest, FilesThatAreNotASmallPdfAreRefusedBeforeSending)
{
    OptionPopDetailPage *page = openAwaiting();
    ASSERT_NE(page, nullptr);
    // One byte above the limit. The five replaced bytes keep the length, so the file starts like a
    // PDF and its size is the sole reason to refuse it.
    QByteArray big(int(OptionPopDetailLogic::kMaxPdfBytes) + 1, 'x');
    big.replace(0, 5, "%PDF-");
    struct Case
    {
        const char *what;
        QString path;
    };
    // The names all end in .pdf, so a check of the extension alone would let the HTML file
    // through. The path missing.pdf is never written, which makes opening it fail.
    for (const Case &c : { Case { "not a PDF", writeFile("fake.pdf", "<html>hello</html>") },
                           Case { "over 10 MiB", writeFile("big.pdf", big) },
                           Case { "unreadable", m_dir.filePath("missing.pdf") },
                           Case { "empty", writeFile("empty.pdf", QByteArray()) } }) {
        SCOPED_TRACE(c.what);
        // The four cases expect the same text, so a toast left from the previous one would satisfy
        // the wait at once.
        m_toasts.clear();
        pickAndUpload(page, c.path);
        const QString told = QStringLiteral("请选择不超过10MB的PDF文件");
        testsupport::waitUntil([&] { return lastToast() == told; });
        idle();
        EXPECT_EQ(lastToast(), QStringLiteral("请选择不超过10MB的PDF文件"));
    }
    // Checked once after the loop: had one of the four files been sent, the idle time in its round
    // would have let the request reach the peer.
    EXPECT_EQ(m_peer.requestCount(kUpload), 0);
    EXPECT_FALSE(page->logic()->state().uploadedFile);

    // A cancelled file dialog does nothing.
    m_toasts.clear();
    pickAndUpload(page, QString());
    idle();
    EXPECT_TRUE(m_toasts.isEmpty());
}

TEST_F(OptionAgreementTest, ConfirmWithoutAnUploadSaysSoInEitherLanguage)
{
    OptionPopDetailPage *page = openAwaiting();
    ASSERT_NE(page, nullptr);
    // The message is expected in Chinese under both locales; it does not follow the language.
    for (const char *locale : { "zh_CN", "en_US" }) {
        Messages::instance()->setLocale(QString::fromUtf8(locale));
        m_toasts.clear();
        page->confirmButton()->click();
        const QString told = QStringLiteral("请先上传pdf文件");
        testsupport::waitUntil([&] { return lastToast() == told; });
        idle();
        EXPECT_EQ(lastToast(), QStringLiteral("请先上传pdf文件")) << locale;
    }
    // The locale is held by a shared Messages instance, so it is put back before the test ends.
    ordertest::useChinese();
    EXPECT_EQ(m_peer.requestCount(kAddFile), 0);
    EXPECT_EQ(m_overlay->topDialog(), page);
}

TEST_F(OptionAgreementTest, AFrozenAccountSendsNothing)
{
    OptionPopDetailPage *page = openAwaiting();
    ASSERT_NE(page, nullptr);
    // Frozen after the dialog is open, so the state must be read at each press and not once on
    // opening.
    setFrozen(true);
    pickAndUpload(page, writeFile("a.pdf", "%PDF-1.4\n"));
    const QString frozen = QStringLiteral("当前状态不能操作此功能！");
    const auto frozenTold = [&] { return lastToast() == frozen; };
    testsupport::waitUntil(frozenTold);
    idle();
    EXPECT_EQ(lastToast(), QStringLiteral("当前状态不能操作此功能！"));
    EXPECT_EQ(m_chooserCalls, 0) << "no file dialog";
    // The confirm button gives the same text as the upload did, so the first toast must go before
    // the second can be told apart.
    m_toasts.clear();
    page->confirmButton()->click();
    testsupport::waitUntil(frozenTold);
    idle();
    EXPECT_EQ(lastToast(), QStringLiteral("当前状态不能操作此功能！"));
    EXPECT_EQ(m_peer.requestCount(kUpload), 0);
    EXPECT_EQ(m_peer.requestCount(kAddFile), 0);
}

TEST_F(OptionAgreementTest, FailuresSayWhyAndKeepTheDialog)
{
    OptionPopDetailPage *page = openAwaiting();
    ASSERT_NE(page, nullptr);
    const QString pdf = writeFile("a.pdf", "%PDF-1.4\n");

    struct Case
    {
        PeerFault fault;
        QString toast;
    };
    int sent = 0;
    // A message from the server is shown as it came. A reply whose body cannot be used has none,
    // and the general text takes its place.
    for (const Case &c : { Case { PeerFault::errorEnvelope("1", "文件服务不可用"), "文件服务不可用" },
                           Case { PeerFault::nestedBody(2), "数据异常，请稍后重试" } }) {
        SCOPED_TRACE(c.toast.toStdString());
        // The fault is spent on one request: the upload after this loop succeeds without clearing
        // it.
        m_peer.injectFault(kUpload, c.fault);
        pickAndUpload(page, pdf);
        ASSERT_TRUE(answered(kUpload, ++sent));
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_FALSE(page->logic()->state().uploadedFile);
    }

    // Confirming without an uploaded file sends nothing, so a good upload has to come before the
    // registration failures can be tested.
    pickAndUpload(page, pdf);
    ASSERT_TRUE(answered(kUpload, ++sent));
    ASSERT_TRUE(page->logic()->state().uploadedFile);
    int registrations = 0;
    // An error reply with an empty message falls back to the general text, so the user is not
    // shown an empty toast.
    for (const Case &c : { Case { PeerFault::errorEnvelope("1", "登记失败"), "登记失败" },
                           Case { PeerFault::errorEnvelope("1", ""), "数据异常，请稍后重试" } }) {
        SCOPED_TRACE(c.toast.toStdString());
        m_peer.injectFault(kAddFile, c.fault);
        page->confirmButton()->click();
        ASSERT_TRUE(answered(kAddFile, ++registrations));
        EXPECT_EQ(lastToast(), c.toast);
        // The dialog stays with its uploaded file, which is what lets the second round confirm
        // again without a new upload.
        EXPECT_EQ(m_overlay->topDialog(), page);
    }
}

// The server registers the agreement and the connection drops before its answer: a double
// press and a press once told send nothing more; the dialog goes and the contracts reload.
TEST_F(OptionAgreementTest, ARegistrationWhoseAnswerIsLostIsSentOnceAndTheDialogGoes)
{
    kit::Registered<OptionTradeLogic> list(nullptr);
    list->getList();
    ASSERT_TRUE(answered(kList));
    OptionPopDetailPage *page = openAwaiting();
    ASSERT_NE(page, nullptr);
    pickAndUpload(page, writeFile("a.pdf", "%PDF-1.4\n"));
    ASSERT_TRUE(answered(kUpload));
    ASSERT_TRUE(page->logic()->state().uploadedFile);

    HttpManager::getInstance()->dropConnections();
    // The fault stays in force until clearFaults below, so a repeated registration would meet it
    // too and show up in the request count.
    m_peer.injectFault(kAddFile, PeerFault::actThenClose(), -1);
    m_toasts.clear();
    QPointer<OptionPopDetailPage> guard(page);
    // Guarded because the dialog, and the button with it, may be destroyed once the lost answer
    // has been handled.
    QPointer<QPushButton> confirm = page->confirmButton();
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTest::mouseClick(confirm, Qt::LeftButton);
    const QString unknown = HttpManager::unknownOutcomeText();
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_toasts.contains(unknown); }));
    if (confirm && confirm->isVisible())
        QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(answered(kList, 2)) << "the current contracts reload";
    // Leaves time for a late resend or a second toast before the exact counts below are checked.
    testsupport::pause(300);
    testsupport::drainEvents();
    m_peer.clearFaults();
    EXPECT_EQ(m_peer.requestCount(kAddFile), 1);
    EXPECT_EQ(m_toasts, QStringList { unknown });
    // A hidden dialog is accepted as well as a destroyed one, but its controller must be out of
    // the registry in both cases.
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_EQ(kit::Registry::instance().find<OptionPopDetailLogic>(), nullptr);
}

TEST_F(OptionAgreementTest, TheCloseControlsEndTheController)
{
    // The first round closes by the cancel button, the second through the controller. Both must
    // destroy the page and remove its controller, since a controller left behind would carry its
    // state into the next dialog.
    for (int i = 0; i < 2; ++i) {
        OptionPopDetailPage *page = openAwaiting();
        ASSERT_NE(page, nullptr);
        QPointer<OptionPopDetailPage> guard(page);
        if (i == 0)
            page->cancelButton()->click();
        else
            page->logic()->closeDialog();
        testsupport::drainEvents();
        EXPECT_TRUE(guard.isNull());
        EXPECT_EQ(kit::Registry::instance().find<OptionPopDetailLogic>(), nullptr);
    }
    // A reopened dialog starts without a file.
    OptionPopDetailPage *page = openAwaiting();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->logic()->state().uploadedFile);
}

} // namespace
