// The option-contract endpoints against the test peer: current and ended lists, the detail,
// and completing a contract's agreement with an uploaded PDF.
#include "account_peer_fixture.h"
#include "services/api/trade_option_api.h"

#include <algorithm>

namespace {

// Lists the contracts' statuses, not their ids. Statuses 1 and 2 give "1,2", and an empty list
// gives empty text.
QString ids(const QList<TradeOptionModel> &list)
{
    QStringList out;
    for (const auto &c : list)
        out << QString::number(c.status);
    return out.join(',');
}

class TradeOptionApiTest : public AccountPeerTest
{ };

TEST_F(TradeOptionApiTest, CurrentContractsFilteredByStatusNumberAndUnderlying)
{
    const struct
    {
        // The values stand in the order of the keys sent: status, contract number, code or name,
        // user id. The zero is filled in by the loop, because the user is known only at run time.
        RepTradeOption filter;
        QString statuses; // of the contracts delivered, the newest trade first
    } cases[] = {
        { { "", "", "", 0 }, "1,6,2,7" }, { { "6", "", "", 0 }, "6" },
        { { "", "", "騰訊", 0 }, "1,2" }, { { "", "OTC", "AAPL", 0 }, "7" },
        { { "2", "", "AAPL", 0 }, "" }, // nothing: data null gives an empty list
    };
    // Each case is copied, since the table is const and the user id has to be written into the
    // filter.
    for (auto c : cases) {
        c.filter.userid = m_user->id;
        SCOPED_TRACE(c.statuses.toStdString());
        Outcome o;
        TradeOptionApi::getOptionList(
            c.filter, [&](const QList<TradeOptionModel> &l) { o.success(ids(l)); },
            [&](const BaseResponse &e) { o.failure(e.code + e.msg); });
        EXPECT_TRUE(Loading::isShowing());
        ASSERT_TRUE(settle(o));
        EXPECT_EQ(o.payload, c.statuses);
        EXPECT_EQ(sentKeys(TradeOptionApi::listPath),
                  QStringList({ "status", "contractno", "codeOrName", "userid" }));
    }
}

// Fetches the single ended contract, recomputes its settlement from its own fields, then repeats
// the request with one value of the wrong JSON type.
TEST_F(TradeOptionApiTest, EndedContractsOverADateRange)
{
    const QDate today = stateB().today;
    kit::OrderedJson request = kit::OrderedJson::object();
    // The status goes out as a number here; the last part of the test depends on that.
    request.insert("status", 5);
    request.insert("startDate", today.addDays(-60).toString("yyyy-MM-dd"));
    request.insert("endDate", today.toString("yyyy-MM-dd"));
    request.insert("name", "");
    request.insert("codeOrName", "");
    Outcome o;
    QList<TradeOptionModel> ended;
    TradeOptionApi::getHistoryOptionList(
        request,
        [&](const QList<TradeOptionModel> &l) {
            ended = l;
            o.success(QString::number(l.size()));
        },
        [&](const BaseResponse &e) { o.failure(e.msg); });
    ASSERT_TRUE(settle(o));
    // Must hold before `ended[0]` is read; a failed ASSERT leaves the test at this point.
    ASSERT_EQ(o.payload, "1");
    // The contract ended early; a call in HKD, it settles its nominal times its final price's
    // rise over its initial price when it ended from its exercisable date on, and nothing when
    // it ended before it.
    const TradeOptionModel &c = ended[0];
    ASSERT_EQ(c.mType, 1);
    ASSERT_EQ(c.principalCny, "HKD");
    const double final = c.lastPrice.toDouble();
    EXPECT_GT(final, 0);
    // Dates in this form sort as text just as they do in time: "2024-09-30" comes before
    // "2024-10-01". Equality counts, so ending on the exercisable day itself pays.
    const bool pays = c.stopDate >= c.canNominalDate; // both "yyyy-MM-dd"
    // A nominal of 100000 with an initial price of 50 and a final price of 55 settles 100000 * 5 /
    // 50 = 10000. With a final price of 45 the rise is held at zero and nothing is paid. The
    // tolerance is half a cent, for amounts rounded to two decimals.
    EXPECT_NEAR(c.settleMoney.toDouble(),
                pays ? c.principal.toDouble() * std::max(0.0, final - c.openPrice) / c.openPrice
                     : 0.0,
                0.005);
    EXPECT_EQ(sentKeys(TradeOptionApi::historyPath),
              QStringList({ "status", "startDate", "endDate", "name", "codeOrName" }));

    // Inserting an existing key replaces its value, so the only change is 5 from number to text.
    // The peer refuses that with code 1.
    request.insert("status", "5");
    Outcome refused;
    TradeOptionApi::getHistoryOptionList(
        request, [&](const QList<TradeOptionModel> &) { refused.success(""); },
        [&](const BaseResponse &e) { refused.failure(e.code); });
    ASSERT_TRUE(settle(refused));
    EXPECT_EQ(refused.payload, "1");
}

TEST_F(TradeOptionApiTest, DetailByIdTextWithAFailureRoad)
{
    // Contract ids are built from the user's id: a user id of 5 would give 562 here.
    const qint64 reviewing = m_user->id * 100 + 62;
    Outcome o;
    TradeOptionApi::optionDetail(
        QString::number(reviewing),
        [&](const TradeOptionModel &c) {
            o.success(QString("%1 %2")
                          .arg(c.checkOptionexerciseList.id)
                          .arg(c.checkOptionexerciseList.nominalPrincipal));
        },
        [&](const BaseResponse &e) { o.failure(e.msg); });
    EXPECT_TRUE(Loading::isShowing());
    ASSERT_TRUE(settle(o));
    // The exercise record has an id of its own, built from contract 60 of the user: for a user id
    // of 5 that is (500 + 60) * 10 + 2 = 5602, followed by its nominal.
    EXPECT_EQ(o.payload, QString("%1 100000").arg((m_user->id * 100 + 60) * 10 + 2));
    EXPECT_EQ(sentBody(TradeOptionApi::detailPath).value("id").toString(),
              QString::number(reviewing));

    Outcome missing;
    TradeOptionApi::optionDetail(
        "404", [&](const TradeOptionModel &) { missing.success(""); },
        [&](const BaseResponse &e) { missing.failure(e.msg); });
    ASSERT_TRUE(settle(missing));
    EXPECT_EQ(missing.payload, "合约不存在");
    EXPECT_FALSE(Loading::isShowing());

    // A successful reply that is not a contract: the failure road, with the unreadable code.
    m_peer->injectFault(TradeOptionApi::detailPath, PeerFault::nestedBody(2));
    Outcome unreadable;
    TradeOptionApi::optionDetail(
        QString::number(reviewing), [&](const TradeOptionModel &) { unreadable.success(""); },
        [&](const BaseResponse &e) { unreadable.failure(e.code); });
    ASSERT_TRUE(settle(unreadable));
    EXPECT_EQ(unreadable.payload, TradeOptionApi::unreadableCode);
}

// Completing an agreement takes two requests in this order: the upload returns an object id, and
// the registration ties that id to the contract.
TEST_F(TradeOptionApiTest, AgreementUploadThenRegistration)
{
    Outcome upload;
    RespUploadPicture uploaded;
    const QByteArray content = "%PDF-1.7\n% signed agreement\n";
    TradeOptionApi::uploadPDF(
        content, "签署协议.pdf",
        [&](const RespUploadPicture &r) {
            // Kept beyond the callback because the registration needs both the file name and the
            // object id.
            uploaded = r;
            upload.success(r.fileName);
        },
        [&](const BaseResponse &e) { upload.failure(e.msg); });
    EXPECT_TRUE(Loading::isShowing());
    ASSERT_TRUE(settle(upload));
    EXPECT_EQ(upload.payload, "签署协议.pdf");
    EXPECT_EQ(m_peer->lastRequest(TradeOptionApi::uploadPath).part("file")->fileName,
              "签署协议.pdf");
    // The file must arrive byte for byte, line breaks included.
    EXPECT_EQ(m_peer->lastRequest(TradeOptionApi::uploadPath).part("file")->data, content);

    const qint64 awaiting = m_user->id * 100 + 63; // status 6
    AddOptionFile registration;
    // The object id from the upload goes into the entry's second field, which is sent under the
    // key "url", as the check on the body shows.
    registration.file = { AddOptionFileReq { uploaded.fileName, uploaded.object_id } };
    registration.id = awaiting;
    Outcome added;
    TradeOptionApi::optionUpload(registration, [&](const ChangeOutcome &c) {
        if (c.isDone())
            added.success("registered");
        else
            added.failure(c.message());
    });
    ASSERT_TRUE(settle(added));
    EXPECT_EQ(sentKeys(TradeOptionApi::addFilePath), QStringList({ "file", "id" }));
    EXPECT_EQ(sentBody(TradeOptionApi::addFilePath)
                  .value("file")
                  .toArray()
                  .at(0)
                  .toObject()
                  .value("url")
                  .toString(),
              uploaded.object_id);
    // Registration moves the contract from status 6 to 1 in the peer's account. The index is the
    // place in that stored list; in the delivered list above, status 6 comes second.
    EXPECT_EQ(account().currentOptions.at(2).toObject().value("status").toInt(), 1);

    // A second registration is refused by the peer, with its reason.
    Outcome again;
    // The same registration again: the contract has left status 6, so no agreement is wanted any
    // more.
    TradeOptionApi::optionUpload(registration, [&](const ChangeOutcome &c) {
        if (c.isDone())
            again.success("");
        else
            again.failure(c.message());
    });
    ASSERT_TRUE(settle(again));
    EXPECT_EQ(again.payload, "该合约无需上传协议");
    EXPECT_FALSE(Loading::isShowing());

    // Only a PDF is accepted as an agreement.
    Outcome notPdf;
    // The content is the same as in the accepted upload and only the name differs, so the refusal
    // rests on the file's extension.
    TradeOptionApi::uploadPDF(
        content, "agreement.exe", [&](const RespUploadPicture &) { notPdf.success(""); },
        [&](const BaseResponse &e) { notPdf.failure(e.msg); });
    ASSERT_TRUE(settle(notPdf));
    EXPECT_EQ(notPdf.payload, "文件类型不支持");
}

TEST_F(TradeOptionApiTest, AContractWithoutPricesIsNotDeliveredButFailsAsUnreadable)
{
    // On an underlying the market does not know, so the peer has no price to give it either.
    QJsonObject broken = account().currentOptions.at(0).toObject();
    broken.insert("innerCode", "NONE_XXXX");
    broken.remove("openPrice");
    // Added next to the intact contracts, so the test also shows that one unreadable contract
    // fails the whole list instead of being dropped from it.
    account().currentOptions.append(broken);
    Outcome o;
    TradeOptionApi::getOptionList(
        { "", "", "", m_user->id }, [&](const QList<TradeOptionModel> &) { o.success(""); },
        [&](const BaseResponse &e) { o.failure(e.msg); });
    ASSERT_TRUE(settle(o));
    EXPECT_EQ(o.successes, 0);
    // The message comes from the terminal's own format check, not from the peer.
    EXPECT_EQ(o.payload, HttpManager::badFormatText());
}

} // namespace
