// Reading and writing a start-up sized instrument list through the record codec.
#include <benchmark/benchmark.h>

#include <QJsonArray>

#include "services/bean/record_codec.h"

namespace {

// Times the record codec on a list of one record type, in both directions. instruments() makes the
// JSON input, which readInstrumentList decodes in its loop; the three writing benchmarks decode it
// once beforehand and time the way back. writeInstrumentList covers the whole way from records to
// text, while buildInstrumentJson and serializeInstrumentJson time its two halves, so a change in
// the first can be traced to one of them. The schema ties the JSON keys to the struct's members.
struct Instrument
{
    qint64 id = 0;
    QString name;
    QString code;
    QString innerCode;
    QString marketNo;
    qint64 type = 0;
    double lastPrice = 0;
    double closePrice = 0;
    double riseNum = 0;
    double risePercent = 0;
    qint64 state = 0;
    qint64 modifyTime = 0;
    qint64 tradeState = 0;
    std::optional<qint64> stockType;
    QUORVEX_RECORD(Instrument)
};

// QUORVEX_RECORD is given only the type's name, so a new member needs a line here, with the same
// key that instruments() writes. The static is built on the first call and shared by later ones.
const codec::Schema<Instrument> &Instrument::schema()
{
    static const auto s = codec::Schema<Instrument>()
                              .field("id", &Instrument::id)
                              .field("name", &Instrument::name)
                              .field("code", &Instrument::code)
                              .field("innerCode", &Instrument::innerCode, "")
                              .field("marketNo", &Instrument::marketNo, "")
                              .field("type", &Instrument::type, 0)
                              .field("lastPrice", &Instrument::lastPrice, 0)
                              .field("closePrice", &Instrument::closePrice, 0)
                              .field("riseNum", &Instrument::riseNum, 0)
                              .field("risePercent", &Instrument::risePercent, 0)
                              .field("state", &Instrument::state, 0)
                              .field("modifyTime", &Instrument::modifyTime, 0)
                              .field("tradeState", &Instrument::tradeState, 0)
                              .field("stockType", &Instrument::stockType);
    return s;
}

// For i = 5 the code is "600005", the inner code "600005_XSHG" and the last price 17.34. stockType
// is a JSON null throughout, so no record carries a number there.
QJsonArray instruments(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(QJsonObject { { "id", i },
                                  { "name", QStringLiteral("名称%1").arg(i) },
                                  { "code", QString::number(600000 + i) },
                                  { "innerCode", QStringLiteral("%1_XSHG").arg(600000 + i) },
                                  { "marketNo", "101" },
                                  { "type", 3 },
                                  { "lastPrice", 12.34 + i },
                                  { "closePrice", 12.0 },
                                  { "riseNum", 0.34 },
                                  { "risePercent", 2.83 },
                                  { "state", 1 },
                                  { "modifyTime", 1700000000 },
                                  { "tradeState", 0 },
                                  { "stockType", QJsonValue() } });
    }
    return list;
}

void readInstrumentList(benchmark::State &state)
{
    const QJsonArray list = instruments(int(state.range(0)));
    for (auto _ : state) {
        // Starts from a QJsonArray, so parsing text is not in the figure; freeing the decoded
        // records at the end of each pass is.
        auto records = codec::readList<Instrument>(list);
        benchmark::DoNotOptimize(records);
    }
    // Gives records per second: 10 passes over 20,000 records count as 200,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(readInstrumentList)->Arg(20000);

void writeInstrumentList(benchmark::State &state)
{
    // Held by value, since the result of readList is a temporary that ends with this statement.
    const auto records = *codec::readList<Instrument>(instruments(int(state.range(0))));
    for (auto _ : state) {
        QByteArray text = codec::writeValue(records).toJson();
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(writeInstrumentList)->Arg(20000);

void buildInstrumentJson(benchmark::State &state)
{
    const auto records = *codec::readList<Instrument>(instruments(int(state.range(0))));
    for (auto _ : state) {
        // The tree is freed in each pass, so its destruction is timed too; in
        // serializeInstrumentJson one tree outlives the loop.
        kit::OrderedJson json = codec::writeValue(records);
        benchmark::DoNotOptimize(json);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(buildInstrumentJson)->Arg(20000);

void serializeInstrumentJson(benchmark::State &state)
{
    const kit::OrderedJson json
        = codec::writeValue(*codec::readList<Instrument>(instruments(int(state.range(0)))));
    for (auto _ : state) {
        QByteArray text = json.toJson();
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(serializeInstrumentJson)->Arg(20000);

} // namespace

// Supplies main() without a Qt application object; the Qt value types used here, such as QString
// and QJsonArray, need none.
BENCHMARK_MAIN();
