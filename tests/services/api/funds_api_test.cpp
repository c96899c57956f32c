// The funds endpoints against the test peer: withdrawable amount, exchange, deposit notice
// with receipt uploads, company bank account, withdrawal, institution transfers,
// statements, histories and the review confirmation.
#include <QFile>
#include <QTemporaryDir>

#include "account_peer_fixture.h"
#include "services/api/account_transfer_api.h"
#include "services/api/mine_api.h"
#include "services/api/statement_api.h"
#include "services/api/trade_submit_api.h"
#include <QLocale>

namespace {

// Successes and failures take the same form, told apart by the code: "0:..." for done, "1:..." for
// a refusal. It also serves as the formatter handed to noting.
QString envelopeText(const BaseResponse &e) { return e.code + ":" + e.msg; }

// Keeps the entries in the order written, which matters because the sent keys are compared as an
// ordered list.
kit::OrderedJson jsonMap(std::initializer_list<std::pair<const char *, kit::OrderedJson>> entries)
{
    kit::OrderedJson out = kit::OrderedJson::object();
    for (const auto &[key, value] : entries)
        out.insert(QString::fromUtf8(key), value);
    return out;
}

// Adds receipt files to the account fixture: writeFile puts bytes into a temporary directory and
// upload sends such a file and waits for its object id, which a deposit notice then refers to. The
// other tests call the API directly, settle an Outcome, and compare both the reply and the peer's
// account.
class FundsApiTest : public AccountPeerTest
{
protected:
    // Writing a name again replaces the earlier content. The QFile closes when the method returns,
    // which flushes the bytes, so the upload that follows reads the complete file.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Gives the object id, or "failed: <code>:<msg>", so a caller checks one string for both
    // roads. A failure text is never a key of the peer's uploads, so looking it up there fails as
    // it should.
    QString upload(const QString &path)
    {
        Outcome o;
        QString id;
        TradeSubmitApi::getUploadPicture(
            path,
            [&](const RespUploadPicture &r) {
                // The id is kept apart because the outcome's payload holds the file name.
                id = r.object_id;
                o.success(r.fileName);
            },
            [&](const BaseResponse &e) { o.failure(envelopeText(e)); });
        EXPECT_TRUE(Loading::isShowing()) << "an upload always shows the loading indicator";
        EXPECT_TRUE(settle(o));
        return o.successes ? id : QStringLiteral("failed: ") + o.payload;
    }

    // One directory for each test, as gtest builds a new fixture every time; it is removed with
    // its files when the fixture goes.
    QTemporaryDir m_dir;
    // The leading bytes matter, not just the file name: the peer refuses a ".jpg" with other
    // content. The 64 filler bytes only give the file a body.
    const QByteArray m_jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(64, 'j');
};

TEST_F(FundsApiTest, WithdrawableAmountOfTheAccountAndOfAnInstitutionAccount)
{
    Outcome own;
    TradeSubmitApi::queryCanCashMoney(
        jsonMap({ { "currency", "CNH" } }),
        [&](const FxCashModel &c) {
            // Cash and interest go into one payload, so the single comparison below also checks
            // that the interest is 0.
            own.success(QString("%1 %2").arg(c.currentCash).arg(c.interest));
        },
        [&](const BaseResponse &e) { own.failure(envelopeText(e)); });
    EXPECT_FALSE(Loading::isShowing());
    ASSERT_TRUE(settle(own));
    // The CNH record's available principal (its cash: no position is counted in it); no
    // penalty, the financing contract being in HKD.
    double cnh = -1;
    // The expected amount is read from the peer's record and not written as a constant. If there
    // were no CNH record, -1 would stay and the comparison would fail.
    for (const QJsonValue &row : account().unitAssets) {
        if (row.toObject().value("currency").toString() == QLatin1String("CNH"))
            cnh = row.toObject().value("fycash").toDouble();
    }
    EXPECT_EQ(own.payload, QString("%1 0").arg(cnh));
    EXPECT_EQ(sentKeys(TradeSubmitApi::canCashPath), QStringList({ "currency" }));

    // From here the user counts as an institution, and "userid" picks one of its accounts: for
    // user 1001 that is "10012", sent as text.
    m_user->organUserType = 1;
    Outcome organ;
    TradeSubmitApi::queryCanCashMoney(
        jsonMap({ { "currency", "HKD" }, { "userid", QString::number(m_user->id * 10 + 2) } }),
        [&](const FxCashModel &c) { organ.success(QString::number(c.currentCash)); },
        [&](const BaseResponse &e) { organ.failure(envelopeText(e)); });
    ASSERT_TRUE(settle(organ));
    // This is the institution account's own HKD cash, unrelated to the user's HKD record.
    EXPECT_EQ(organ.payload, "50000");

    Outcome bad;
    // A wrongly accepted currency would leave an empty payload, which differs from the expected
    // code "1".
    TradeSubmitApi::queryCanCashMoney(
        jsonMap({ { "currency", "JPY" } }), [&](const FxCashModel &) { bad.success(""); },
        [&](const BaseResponse &e) { bad.failure(e.code); });
    ASSERT_TRUE(settle(bad));
    EXPECT_EQ(bad.payload, "1");
}

TEST_F(FundsApiTest, ExchangeAndWithdrawalReportTheMessageOnFailure)
{
    Outcome exchange;
    TradeSubmitApi::exchange(
        jsonMap({ { "currency", "HKD" }, { "amount", "1000.5" }, { "remark", "" } }),
        [&](const ChangeOutcome &c) {
            // Done notes code and message, anything else only the message. That is why the
            // expected texts of this test start with "0:" for successes and carry no code for
            // refusals.
            c.isDone() ? exchange.success(envelopeText(c.envelope()))
                       : exchange.failure(c.message());
        });
    EXPECT_TRUE(Loading::isShowing());
    ASSERT_TRUE(settle(exchange));
    EXPECT_EQ(exchange.payload, "0:兑换申请已提交");
    EXPECT_EQ(sentKeys(TradeSubmitApi::exchangePath),
              QStringList({ "currency", "amount", "remark" }));
    // The exchange is under review, its amount held back in the HKD record's frozen cash.
    ASSERT_FALSE(account().pendingMoney.isEmpty());
    EXPECT_EQ(account().pendingMoney.last().kind, peer::PeerMoneyRequest::Kind::Exchange);
    EXPECT_DOUBLE_EQ(account().pendingMoney.last().amount, 1000.5);
    // If the first record were not the HKD one, -1 takes the place of the frozen cash, so the
    // check fails instead of reading another currency.
    EXPECT_DOUBLE_EQ(account().unitAssets.at(0).toObject().value("currency") == QJsonValue("HKD")
                         ? account().unitAssets.at(0).toObject().value("frozencash").toDouble()
                         : -1,
                     1000.5);

    // "money" is typed text from the dialog and a number from the penalty confirmation.
    const struct
    {
        // Held as JSON so that one table can carry both the text "2000" and the number 2000.25
        // without converting either.
        kit::OrderedJson money;
        QString outcome;
    } withdrawals[] = {
        { "2000", "0:提现申请已提交" },
        { 2000.25, "0:提现申请已提交" },
        { "9999999", "可提金额不足" },
        { "abc", "参数错误：money 应为 positive amount" },
    };
    // The rows run in order against one account: the first two are accepted and stay on record,
    // the last two must leave nothing behind.
    for (const auto &w : withdrawals) {
        SCOPED_TRACE(w.outcome.toStdString());
        Outcome cash;
        TradeSubmitApi::cash(jsonMap({ { "accountNo", account().accountNo },
                                       { "money", w.money },
                                       { "bankId", m_user->id * 100 + 1 },
                                       { "currency", "HKD" } }),
                             [&](const ChangeOutcome &c) {
                                 c.isDone() ? cash.success(envelopeText(c.envelope()))
                                            : cash.failure(c.message());
                             });
        ASSERT_TRUE(settle(cash));
        EXPECT_EQ(cash.payload, w.outcome);
        EXPECT_EQ(sentKeys(TradeSubmitApi::cashPath),
                  QStringList({ "accountNo", "money", "bankId", "currency" }));
    }
    // Four requests, two withdrawals: neither the amount above the balance nor the text "abc" was
    // recorded.
    EXPECT_EQ(account().withdrawals.size(), 2);
    // The second entry is the one sent as a number; its fraction must survive the trip.
    EXPECT_EQ(account().withdrawals[1].value("money").toDouble(), 2000.25);

    // The connection is closed without a reply, so there is no message from the service to show.
    // The caller must still hear of exactly one failure, with some text in it.
    m_peer->injectFault(TradeSubmitApi::cashPath, PeerFault::close());
    Outcome dropped;
    TradeSubmitApi::cash(jsonMap({ { "money", "1" } }), noting(dropped));
    ASSERT_TRUE(settle(dropped));
    EXPECT_EQ(dropped.failures, 1);
    EXPECT_FALSE(dropped.payload.isEmpty()) << "the transport's text";
}

TEST_F(FundsApiTest, DepositNoticeWithUploadedReceipts)
{
    const QString first = upload(writeFile("receipt.jpg", m_jpeg));
    // Stops here if the upload failed, since the entries read below would not exist; `first` then
    // holds the failure text, which is printed.
    ASSERT_TRUE(stateB().uploads.contains(first)) << first.toStdString();
    const QString fileName = stateB().uploads.value(first).fileName;
    EXPECT_TRUE(fileName.endsWith(".jpg"));
    EXPECT_NE(fileName, "receipt.jpg") << "receipts travel under a generated name";
    // A different picture type from the first receipt, so the notice carries two receipts of two
    // kinds.
    const QString second
        = upload(writeFile("second.png", QByteArray("\x89PNG\r\n\x1A\n", 8) + "img"));
    ASSERT_TRUE(stateB().uploads.contains(second));

    // The last upload request is that of the second receipt. Its token travels as a part of the
    // form, next to the file.
    const PeerRequest form = m_peer->lastRequest(TradeSubmitApi::uploadPath);
    ASSERT_TRUE(form.part("file"));
    EXPECT_EQ(form.part("token")->data, m_token.toUtf8());

    Outcome notice;
    // The fields are filled by position, in the order in which the keys are sent: bankid, cyn,
    // money, files, targetCurrency. The amount stays text, so "12000.50" keeps its final zero.
    ReqTradeOfflineGolden request { m_user->id * 100 + 1, 2, "12000.50",
                                    ReqTradeOfflineGolden::joinFiles(first, second), "HKD" };
    TradeSubmitApi::getOfflineGolden(request, noting(notice, envelopeText));
    EXPECT_FALSE(Loading::isShowing());
    ASSERT_TRUE(settle(notice));
    EXPECT_EQ(notice.successes, 1) << notice.payload.toStdString();
    // The two object ids go out as one text, joined by a comma, in the order in which they were
    // given to joinFiles.
    EXPECT_EQ(sentBody(TradeSubmitApi::offlineGoldenPath).value("files").toString(),
              first + "," + second);
    EXPECT_EQ(sentKeys(TradeSubmitApi::offlineGoldenPath),
              QStringList({ "bankid", "cyn", "money", "files", "targetCurrency" }));

    Outcome unknown;
    // Only the receipt id changes, so the refusal can come from nothing else in the request.
    request.files = "obj-404";
    TradeSubmitApi::getOfflineGolden(request, noting(unknown, envelopeText));
    ASSERT_TRUE(settle(unknown));
    EXPECT_EQ(unknown.payload, "1:凭证不存在：obj-404");
}

TEST_F(FundsApiTest, UploadsAcceptOnlyPicturesAndPdfsUpToTheCap)
{
    // A low cap keeps the test files small: a.jpg has 3 + 90 = 93 bytes and passes, b.jpg has 203
    // and is too large.
    stateB().maxUploadBytes = 100;
    const struct
    {
        const char *name;
        // The content decides as well as the name: c.jpg and d.jpg are below the cap and are still
        // refused, d.jpg although it starts like a PDF, because it is named as a picture. The
        // explicit length for c.jpg keeps its zero byte in the data.
        QByteArray bytes;
        const char *outcome;
    } files[] = {
        { "a.jpg", QByteArray("\xFF\xD8\xFF", 3) + QByteArray(90, 'x'), "ok" },
        { "b.jpg", QByteArray("\xFF\xD8\xFF", 3) + QByteArray(200, 'x'), "failed: 1:文件过大" },
        { "c.jpg", QByteArray("MZ\x90\x00", 4) + "exe", "failed: 1:文件类型不支持" },
        { "d.jpg", "%PDF-1.4 not a picture", "failed: 1:文件类型不支持" },
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const QString result = upload(writeFile(f.name, f.bytes));
        // Object ids are generated, so an accepted upload is reduced to "ok"; a failure is
        // compared in full.
        EXPECT_EQ(result.startsWith("obj-") ? QString("ok") : result, f.outcome);
    }
    // An unreadable local file fails locally without reaching the peer.
    const int before = m_peer->requestCount(TradeSubmitApi::uploadPath);
    // Only the start with the local error code is compared, as the rest of the text is not fixed
    // here.
    EXPECT_TRUE(upload(m_dir.filePath("missing.jpg")).startsWith("failed: 999999"));
    EXPECT_EQ(m_peer->requestCount(TradeSubmitApi::uploadPath), before);
}

TEST_F(FundsApiTest, CompanyBankAccountIsHtmlText)
{
    Outcome bank;
    TradeSubmitApi::getGoldenBankInfo(
        [&](const BaseResponse &e) { bank.success(e.data.toString()); },
        [&](const BaseResponse &e) { bank.failure(envelopeText(e)); });
    EXPECT_TRUE(Loading::isShowing());
    ASSERT_TRUE(settle(bank));
    EXPECT_TRUE(bank.payload.startsWith("<p>收款银行"));
    EXPECT_EQ(sentKeys(TradeSubmitApi::bankInfoPath), QStringList());

    // Replaces the answer to the next request on this path. The failure callback must receive the
    // service's own message unchanged.
    m_peer->injectFault(
        TradeSubmitApi::bankInfoPath,
        PeerFault::errorEnvelope(QStringLiteral("5"), QStringLiteral("系统维护中")));
    Outcome failed;
    TradeSubmitApi::getGoldenBankInfo([&](const BaseResponse &) { failed.success(""); },
                                      [&](const BaseResponse &e) { failed.failure(e.msg); });
    ASSERT_TRUE(settle(failed));
    EXPECT_EQ(failed.payload, "系统维护中");
}

TEST_F(FundsApiTest, InstitutionTransfer)
{
    // The user has to be an institution before the list is asked for.
    m_user->organUserType = 1;
    Outcome list;
    QList<MyTransferListModel> accounts;
    AccountTransferApi::getTransferList(
        m_user->id,
        [&](const QList<MyTransferListModel> &l) {
            // Copied out of the callback, since the transfers below need the ids after it has
            // returned.
            accounts = l;
            list.success(QString::number(l.size()));
        },
        [&](const BaseResponse &e) { list.failure(envelopeText(e)); });
    EXPECT_FALSE(Loading::isShowing());
    ASSERT_TRUE(settle(list));
    // ASSERT, because the elements 0 and 1 are indexed from here on.
    ASSERT_EQ(list.payload, "2");
    EXPECT_EQ(accounts[0].organCode, QString("ORG%1A").arg(m_user->id));
    // For user 1001 the first account is "10011". The ids go back into the transfer requests as
    // this text.
    EXPECT_EQ(accounts[0].id, QString::number(m_user->id * 10 + 1))
        << "an integer id in its text form";
    EXPECT_EQ(sentBody(AccountTransferApi::listPath).value("userid").toInteger(), m_user->id);

    Outcome transfer;
    // Source, target, amount, remark and currency by position, matching the order of the keys
    // checked below.
    AccountTransferApi::transferSubmit({ accounts[0].id, accounts[1].id, 1500.5, "调拨", "HKD" },
                                       noting(transfer, envelopeText));
    EXPECT_TRUE(Loading::isShowing());
    ASSERT_TRUE(settle(transfer));
    EXPECT_EQ(transfer.successes, 1) << transfer.payload.toStdString();
    EXPECT_EQ(sentKeys(AccountTransferApi::transferPath),
              QStringList({ "sourceid", "targetid", "money", "mark", "currency" }));
    // The target held 50000 HKD, so 50000 + 1500.5 = 51500.5. The peer's account is read, not the
    // reply.
    EXPECT_DOUBLE_EQ(account().organAccounts[1].cash["HKD"].currentCash, 51500.5);

    Outcome tooMuch;
    // The other way round, with far more than the 51500.5 now held there.
    AccountTransferApi::transferSubmit({ accounts[1].id, accounts[0].id, 1e9, "", "HKD" },
                                       noting(tooMuch, envelopeText));
    ASSERT_TRUE(settle(tooMuch));
    EXPECT_EQ(tooMuch.payload, "1:可转金额不足");
}

TEST_F(FundsApiTest, StatementsListAndSend)
{
    // The peer's own date, not the system clock, so that the ranges fit its data on any day.
    const QDate today = stateB().today;
    Outcome list;
    StatementApi::getStatementList(
        { m_token, today.addDays(-7).toString("yyyy-MM-dd"), today.toString("yyyy-MM-dd") },
        [&](const QJsonValue &d) { list.success(QString::number(d.toArray().size())); },
        [&](const BaseResponse &e) { list.failure(envelopeText(e)); });
    EXPECT_FALSE(Loading::isShowing());
    ASSERT_TRUE(settle(list));
    EXPECT_EQ(list.payload, "3");
    // The whole body is compared here. The token stands first because the request record brings it
    // along; the common keys follow without a second one.
    EXPECT_EQ(
        m_peer->lastRequest(StatementApi::listPath).bodyKeys(),
        QStringList({ "token", "startDate", "endDate", "marketNo", "versionNo", "uid", "lang" }));

    Outcome none;
    StatementApi::getStatementList(
        { m_token, "2020-01-01", "2020-01-31" },
        [&](const QJsonValue &d) { none.success(d.isNull() ? "null" : "list"); },
        [&](const BaseResponse &e) { none.failure(envelopeText(e)); });
    ASSERT_TRUE(settle(none));
    EXPECT_EQ(none.payload, "null");

    Outcome send;
    // Yesterday by the peer's date. The peer notes the dates it was asked to send, which shows
    // that this one arrived unchanged.
    const QString date = today.addDays(-1).toString("yyyy-MM-dd");
    StatementApi::sendBill({ date }, noting(send));
    EXPECT_TRUE(Loading::isShowing());
    ASSERT_TRUE(settle(send));
    EXPECT_EQ(send.payload, "结单已发送至您的邮箱");
    EXPECT_EQ(account().sentBills, QStringList({ date }));
}

TEST_F(FundsApiTest, HistoriesByKind)
{
    // The records carry the service's Chinese words: the request asks in Chinese.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QDate today = stateB().today;
    const QString from = today.addDays(-30).toString("yyyy-MM-dd");
    const QString to = today.toString("yyyy-MM-dd");
    using Call = std::function<void(MineApi::Success<RespFundDetails>, MineApi::Failure)>;
    // Wraps a callback for RespFundDetails so that it accepts the transfer record, by copying
    // code, message and rows across. All the rows of the table below can then share the one Call
    // type. `done` is captured by value because the reply comes later.
    const auto transfers = [](std::function<void(const RespFundDetails &)> done) {
        // The transfer histories have their own record of the same shape.
        return [done](const RespFundTransferDetails &r) { done({ r.code, r.msg, r.data }); };
    };
    // Each row pairs a request with the path and keys it must send and the one kind of record it
    // must bring back. Where two rows share a path, the type decides: 3 gives deposits and 26
    // option fees.
    const struct
    {
        const char *name;
        QString path;
        QStringList keys;
        Call call;
        QString typestr; // the kind of the rows delivered
    } cases[] = {
        { "deposits",
          MineApi::cashFlowPath,
          { "startDate", "endDate", "type" },
          [&](auto ok, auto fail) {
              MineApi::queryCashFlow(
                  jsonMap({ { "startDate", from }, { "endDate", to }, { "type", 3 } }), ok, fail);
          },
          "入金" },
        { "option fees",
          MineApi::cashFlowPath,
          { "startDate", "endDate", "type" },
          [&](auto ok, auto fail) {
              MineApi::queryCashFlow(
                  jsonMap({ { "startDate", from }, { "endDate", to }, { "type", 26 } }), ok, fail);
          },
          "期权费" },
        { "fees",
          MineApi::tradeSxfPath,
          { "startDate", "endDate" },
          [&](auto ok, auto fail) {
              MineApi::queryTradeSxf(jsonMap({ { "startDate", from }, { "endDate", to } }), ok,
                                     fail);
          },
          "手续费" },
        { "profit and loss",
          MineApi::tradeYkPath,
          { "startDate", "endDate" },
          [&](auto ok, auto fail) {
              MineApi::queryTradeYk(jsonMap({ { "startDate", from }, { "endDate", to } }), ok,
                                    fail);
          },
          "盈亏" },
        { "fund transfers",
          MineApi::transferPath,
          { "startDate", "endDate" },
          [&](auto ok, auto fail) {
              // Without a type this path gives the fund transfers; the next row adds type 28 and
              // gets the exchanges.
              MineApi::transferAccount(jsonMap({ { "startDate", from }, { "endDate", to } }),
                                       transfers(ok), fail);
          },
          "资金调拨" },
        { "exchanges",
          MineApi::transferPath,
          { "startDate", "endDate", "type" },
          [&](auto ok, auto fail) {
              MineApi::transferAccount(
                  jsonMap({ { "startDate", from }, { "endDate", to }, { "type", 28 } }),
                  transfers(ok), fail);
          },
          "货币兑换" },
        { "dividend tax",
          MineApi::cashFlowEquityPath,
          { "dateStart", "dateEnd" },
          [&](auto ok, auto fail) {
              // This history names its range dateStart and dateEnd, unlike the others, which use
              // startDate and endDate.
              MineApi::queryCashFlowEquity(jsonMap({ { "dateStart", from }, { "dateEnd", to } }),
                                           transfers(ok), fail);
          },
          "股息税" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o;
        c.call(
            [&](const RespFundDetails &r) {
                // The kind every row delivered is of ("none" without rows, "mixed" for several).
                QString kind
                    = r.data.isEmpty() ? QStringLiteral("none") : r.data[0].typestr.value_or("");
                // Comparing each row with the first is enough to find a stray kind. "none" and
                // "mixed" match no expected word, so an empty reply or a filter that lets other
                // records through fails the check.
                for (const auto &row : r.data) {
                    if (row.typestr.value_or("") != kind)
                        kind = QStringLiteral("mixed");
                }
                o.success(QString("%1 %2").arg(r.code).arg(kind));
            },
            [&](const BaseResponse &e) { o.failure(envelopeText(e)); });
        // None of the history queries may show the loading indicator; this is read before the
        // wait, while the request is still open.
        EXPECT_FALSE(Loading::isShowing());
        ASSERT_TRUE(settle(o));
        EXPECT_EQ(o.payload, "0 " + c.typestr);
        EXPECT_EQ(sentKeys(c.path), c.keys);
    }

    Outcome empty;
    // A range without records still succeeds, with zero rows, where the statement list gives null.
    MineApi::queryTradeYk(
        jsonMap({ { "startDate", "2020-01-01" }, { "endDate", "2020-01-02" } }),
        [&](const RespFundDetails &r) { empty.success(QString::number(r.data.size())); },
        [&](const BaseResponse &e) { empty.failure(envelopeText(e)); });
    ASSERT_TRUE(settle(empty));
    EXPECT_EQ(empty.payload, "0");

    Outcome refused;
    MineApi::queryCashFlow(
        jsonMap({ { "startDate", from }, { "endDate", to }, { "type", 99 } }),
        [&](const RespFundDetails &) { refused.success(""); },
        [&](const BaseResponse &e) { refused.failure(envelopeText(e)); });
    ASSERT_TRUE(settle(refused));
    EXPECT_EQ(refused.payload, "1:type 不支持");
}

TEST_F(FundsApiTest, ReviewConfirmation)
{
    Outcome confirm;
    MineApi::oneClickUpdate([&](const BaseResponse &e) { confirm.success(envelopeText(e)); },
                            [&](const BaseResponse &e) { confirm.failure(envelopeText(e)); });
    EXPECT_TRUE(Loading::isShowing());
    ASSERT_TRUE(settle(confirm));
    EXPECT_EQ(confirm.payload, "0:信息已确认");
    // Exactly one: the confirmation must not be sent or counted twice.
    EXPECT_EQ(account().oneClickUpdates, 1);
    EXPECT_EQ(sentKeys(MineApi::oneClickUpdatePath), QStringList());
}

} // namespace
