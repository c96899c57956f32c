// Pinyin search keys for a full instrument list: the start-up filing computes one key per
// listed stock, so 20,000 names must take well under 100 ms.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QStringList>

#include "pages/splash/splash_state.h"
#include "services/bean/resp_stock_index.h"
#include "services/bean/stock_list_reader.h"
#include "utils/pinyin/pinyin_converter.h"

namespace {

// Names in the proportions of a real list: mostly simplified (A-shares, US names in Chinese),
// a share in traditional characters (Hong Kong) and some Latin-only names.
QStringList instrumentNames(int count, int traditionalPercent)
{
    const QString simplified = QStringLiteral("中国平安银行招商证券长城汽车重庆啤酒西藏药业格力空调"
                                              "腾讯控股科技能源医药电子集团华润置地恒生指数");
    const QString traditional
        = QStringLiteral("匯豐銀行長江實業臺積電華潤置地恒生指數醫藥電子集團");
    const QStringList prefixes {
        QString(),          QString(), QString(), QStringLiteral("*ST"), QStringLiteral("XD"),
        QStringLiteral("N")
    };
    QRandomGenerator rng(20261214);
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int kind = rng.bounded(100);
        if (kind >= 85 && traditionalPercent < 100) {
            names.append(QStringLiteral("US%1 Holdings Inc").arg(i));
            continue;
        }
        const QString &chars = kind < traditionalPercent ? traditional : simplified;
        QString name = prefixes[rng.bounded(int(prefixes.size()))];
        const int len = 2 + rng.bounded(4);
        for (int j = 0; j < len; ++j)
            name.append(chars.at(rng.bounded(int(chars.size()))));
        if (rng.bounded(8) == 0)
            name.append(QString::number(rng.bounded(100)));
        names.append(name);
    }
    return names;
}

void BM_Keys(benchmark::State &state)
{
    const QStringList names = instrumentNames(int(state.range(0)), int(state.range(1)));
    PinyinConverter &converter = PinyinConverter::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.keys(names));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// 20,000 names with 15 % and with 100 % in traditional characters (the worst case).
BENCHMARK(BM_Keys)->Args({ 20000, 15 })->Args({ 20000, 100 })->Unit(benchmark::kMillisecond);

// An instrument list of `count` listed stocks with every key filled, as the instrument cache
// holds it (about 5 MB for 20,000).
QByteArray instrumentCacheText(int count)
{
    const QStringList names = instrumentNames(count, 15);
    const char *markets[] = { "101", "102", "103", "104", "105", "106" };
    RespStockIndex reply;
    reply.msg = QStringLiteral("success");
    reply.code = QStringLiteral("0");
    reply.data.resize(3);
    for (int i = 0; i < count; ++i) {
        auto stock = std::make_shared<StockInfo>();
        stock->id = 100000 + i;
        stock->name = names[i];
        stock->code = QString::number(600000 + i);
        stock->innerCode = QStringLiteral("%1_XSHG").arg(600000 + i);
        stock->marketNo = QString::fromLatin1(markets[i % 6]);
        stock->type = 1 + i % 3;
        stock->lastPrice = 12.34 + i % 100;
        stock->closePrice = 12.01 + i % 90;
        stock->riseNum = 0.33;
        stock->risePercent = -1.25;
        stock->state = 1;
        stock->modifyTime = 1765700010001 + i;
        stock->tradeState = 1;
        stock->stockType = i % 7;
        reply.data[i % 3].stockList.append(stock);
    }
    return reply.toJson().toJson();
}

// Reading the instrument cache: the generic record reader (0) against the one-pass reader (1).
void BM_ReadStockList(benchmark::State &state)
{
    const QByteArray text = instrumentCacheText(int(state.range(0)));
    const bool direct = state.range(1) == 1;
    for (auto _ : state) {
        std::optional<RespStockIndex> list = direct
            ? StockListReader::read(text)
            : codec::readText<RespStockIndex>(text);
        benchmark::DoNotOptimize(list->data.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ReadStockList)->Args({ 20000, 0 })->Args({ 20000, 1 })->Unit(benchmark::kMillisecond);

// The whole filing of an instrument list of `count` listed stocks (15 % traditional names),
// with 100 indexes and 100 hot sectors, into a fresh reference store.
void BM_FileStocks(benchmark::State &state)
{
    const QStringList names = instrumentNames(int(state.range(0)), 15);
    const char *markets[] = { "101", "102", "103", "104", "105", "106" };
    RespStockIndex reply;
    reply.data.resize(3);
    for (int i = 0; i < names.size(); ++i) {
        auto stock = std::make_shared<StockInfo>();
        stock->id = i;
        stock->name = names[i];
        stock->innerCode = QStringLiteral("%1_X").arg(i);
        stock->type = 1 + i % 3;
        stock->marketNo = QString::fromLatin1(markets[i % 6]);
        stock->state = 1;
        reply.data[i % 3].stockList.append(stock);
        if (i < 100) {
            auto index = std::make_shared<StockInfo>(*stock);
            index->innerCode = QStringLiteral("IDX%1").arg(i);
            reply.data[i % 3].stockIndexList.append(index);
            auto plate = std::make_shared<StockInfo>(*stock);
            plate->innerCode = QStringLiteral("BK%1").arg(i);
            reply.data[i % 3].hotPlateList.append(plate);
        }
    }
    PinyinConverter::instance(); // loaded once per process, before the first filing
    for (auto _ : state) {
        SplashState store;
        store.fileStocks(reply);
        benchmark::DoNotOptimize(store.stockListMaps.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FileStocks)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
