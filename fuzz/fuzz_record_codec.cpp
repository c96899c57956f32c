// libFuzzer target: the record codec on the terminal's local records. The instrument cache is
// read by the one-pass list reader, which must come to the list the generic record reader comes
// to (or leave the text to it), and a list the terminal writes must read back as itself; the
// rows of the local database's user and trading-account tables, read by the generic reader,
// must also write back and read again unchanged.
//
// Input: JSON text, as the cache file or a row holds it.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstdlib>

#include "services/bean/db_user.h"
#include "services/bean/db_user_trade_account.h"
#include "services/bean/record_codec.h"
#include "services/bean/stock_list_reader.h"

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &a = {}, const QByteArray &b = {})
{
    std::fprintf(stderr, "fuzz_record_codec: %s\n%s\n%s\n", what, a.constData(), b.constData());
    std::abort();
}

void instrumentList(const QByteArray &text)
{
    codec::Error genericError;
    const std::optional<RespStockIndex> generic
        = codec::readText<RespStockIndex>(text, &genericError);
    if (!generic && genericError.text().isEmpty())
        fail("a refused list without a reason");
    if (const std::optional<RespStockIndex> direct = StockListReader::readDirect(text)) {
        if (!generic)
            fail("the one-pass reader took a list the record reader refuses", text,
                 genericError.text().toUtf8());
        const QByteArray a = direct->toJson().toJson();
        const QByteArray b = generic->toJson().toJson();
        if (a != b)
            fail("the two readers read the list differently", a, b);
    }
    codec::Error error;
    const std::optional<RespStockIndex> read = StockListReader::read(text, &error);
    if (read.has_value() != generic.has_value() || (!read && error.text() != genericError.text()))
        fail("the list reader and the record reader end differently", text);
    if (!generic)
        return;
    // What the terminal writes to the cache it reads again as the same list.
    const QByteArray written = generic->toJson().toJson();
    const std::optional<RespStockIndex> again = StockListReader::read(written);
    if (!again)
        fail("a written list cannot be read back", written);
    if (again->toJson().toJson() != written)
        fail("a written list reads back otherwise", written, again->toJson().toJson());
}

template <class R> void row(const QJsonObject &object)
{
    codec::Error error;
    const std::optional<R> record = R::fromJson(object, &error);
    if (!record) {
        if (error.text().isEmpty())
            fail("a refused row without a reason");
        return;
    }
    const QByteArray written = record->toJson().toJson();
    const std::optional<R> again = codec::readText<R>(written, &error);
    if (!again)
        fail("a written row cannot be read back", written, error.text().toUtf8());
    if (again->toJson().toJson() != written)
        fail("a written row reads back otherwise", written, again->toJson().toJson());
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
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    instrumentList(text);
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (document.isObject()) {
        row<DBUser>(document.object());
        row<DBUserTradeAccount>(document.object());
    }
    return 0;
}
