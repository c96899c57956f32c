// libFuzzer target: the body of a reply of the account, trading and market-data services, taken
// the way the HTTP client and the endpoint calls take it: the request log's one-pass form of the
// body, the JSON decoding, the envelope and the outcome of a change, the readers of whole-reply
// records, of the envelope's data as a record and as a list, and the bars and minute points of
// a chart reply read into chart inputs with their indicators and period arithmetic.
//
// Input: the body as the server sent it. A key "tradeTime" of the reply, when it is text, is
// the trading-period string of the chart reading (the market list's own field carries it).
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstdlib>

#include "kline_chart/zk_data_util.h"
#include "services/bean/bank_card_list_model.h"
#include "services/bean/min_change_model.h"
#include "services/bean/my_transfer_list_model.h"
#include "services/bean/province_model.h"
#include "services/bean/record_codec.h"
#include "services/bean/resp_account_login.h"
#include "services/bean/resp_message.h"
#include "services/bean/resp_optional_list.h"
#include "services/bean/resp_rate.h"
#include "services/bean/resp_stock_k_line.h"
#include "services/bean/resp_stock_market.h"
#include "services/bean/resp_stock_minute.h"
#include "services/bean/resp_stock_order_list.h"
#include "services/bean/resp_stock_tick.h"
#include "services/bean/trade_option_model.h"
#include "utils/http/base_response.h"
#include "utils/http/change_outcome.h"
#include "utils/http/http_log_format.h"

namespace {

qsizetype g_sink = 0;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_http_replies: %s\n", what);
    std::abort();
}

// A reader either gives a value or says which key failed and why.
template <class T> void judge(const std::optional<T> &value, const codec::Error &error)
{
    if (value)
        g_sink += 1;
    else if (error.text().isEmpty())
        fail("a refused reply without a reason");
}

template <class R> void wholeReply(const QJsonObject &reply)
{
    codec::Error error;
    judge(R::fromJson(reply, &error), error);
}

template <class R> void dataList(const QJsonValue &data)
{
    if (data.isNull() || data.isUndefined())
        return;
    codec::Error error;
    judge(codec::readList<R>(data, &error), error);
}

// What the chart pages do with a bar or minute reply, through the chart's own readers.
void chartInputs(const QJsonObject &reply, qsizetype size)
{
    const QJsonValue tradeTimeValue = reply.value(QStringLiteral("tradeTime"));
    const QString tradeTime = tradeTimeValue.isString()
        ? tradeTimeValue.toString()
        : QStringLiteral("09:30-12:00|13:00-16:00");
    const std::optional<ZkMinuteMap> map = ZkDataUtil::buildMinuteMap(tradeTime);
    if (map)
        ZkDataUtil::setMap(*map);

    if (const std::optional<RespStockKLine> bars = RespStockKLine::fromJson(reply)) {
        QStringList records;
        for (const KLineStrInfo &bar : bars->data)
            records.append(bar.strkline);
        if (std::optional<QList<KLineInfo>> list = ZkDataUtil::parseKLineList(records)) {
            if (!list->isEmpty()) {
                const qint64 last = list->last().time;
                const int tab = int(1 + size % 6);
                g_sink += ZkDataUtil::isTimeOut(tradeTime, last).value_or(false);
                g_sink += ZkDataUtil::calTime(tradeTime, last, tab, int(size % 3)).value_or(0);
                g_sink += ZkDataUtil::formatTimeStr(last).size();
            }
            ZkDataUtil::calculate(*list);
            for (qsizetype i = 0; i < list->size(); ++i)
                g_sink += ZkDataUtil::getKLineUpDownColor(i, *list);
        }
    }
    if (const std::optional<RespStockMinute> points = RespStockMinute::fromJson(reply)) {
        if (!points->data.isEmpty()) {
            if (std::optional<MinuteChartParamInfo> param
                = ZkDataUtil::parseMinuteStr(points->data.first().strkline))
                ZkDataUtil::calcMinuteRSI(param->minuteList);
        }
    }
    ZkDataUtil::resetMap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qputenv("QT_LOGGING_RULES", "*.warning=false;*.info=false");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));

    // The request log reads every reply before the call does, in one pass of its own.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    g_sink += HttpLogFormat::bodyText(body, false).size();
    g_sink += HttpLogFormat::bodyText(body, false, &document).size();
    g_sink += HttpLogFormat::rawText(body).size();

    // The client hands an object on; anything else is the format-error envelope. (Text taken
    // as UTF-8 first has its malformed bytes replaced, which the document's own decoding
    // refuses: the two may differ there.)
    if (const std::optional<BaseResponse> fromText = baseResponseFromJson(QString::fromUtf8(body)))
        g_sink += fromText->code.size();
    if (!document.isObject())
        return 0;
    const QJsonObject reply = document.object();

    const BaseResponse envelope = BaseResponse::fromJson(reply);
    g_sink += HttpLogFormat::replyText(reply).size();
    const ChangeOutcome outcome = ChangeOutcome::of(envelope);
    g_sink += int(outcome.kind()) + outcome.message().size();
    // The envelope the terminal writes (the log, a local envelope) reads back as itself.
    const QJsonDocument written = QJsonDocument::fromJson(envelope.toJson().toJson());
    const BaseResponse again = BaseResponse::fromJson(written.object());
    if (again.code != envelope.code || again.msg != envelope.msg)
        fail("a written envelope reads back otherwise");

    wholeReply<RespStockKLine>(reply);
    wholeReply<RespStockMinute>(reply);
    wholeReply<RespStockTick>(reply);
    wholeReply<RespStockMarket>(reply);
    wholeReply<RespStockOrderList>(reply);
    wholeReply<RespRate>(reply);
    wholeReply<RespOptionalList>(reply);
    wholeReply<RespAccountLogin>(reply);
    wholeReply<RespMessage>(reply);

    codec::Error error;
    judge(codec::read<MinChangeModel>(envelope.data, &error), error);
    dataList<BankCardListModel>(envelope.data);
    dataList<MyTransferListModel>(envelope.data);
    dataList<TradeOptionModel>(envelope.data);
    dataList<ProvinceModel>(envelope.data);

    chartInputs(reply, qsizetype(size));
    return 0;
}
