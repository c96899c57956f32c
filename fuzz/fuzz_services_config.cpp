// libFuzzer target: the services configuration from the text the configuration server sends
// to the list of servers: Base64, AES-256-CBC deciphering with its padding check, the JSON
// object, the envelope and the configuration record, and the server addresses made from it.
//
// Input: a mode byte, then the rest.
//   bit 0 clear: the rest is the reply text itself (mostly not Base64, or noise once
//                deciphered); bit 1 set: deciphered under a key and vector of the wrong length.
//   bit 0 set:   the rest is a plain configuration, enciphered here under the target's key the
//                way the server does; it must decipher to exactly that text.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstdlib>

#include "common/config/aes_util.h"
#include "common/config/services_config.h"
#include "services/bean/record_codec.h"
#include "services/bean/resp_services_config.h"
#include "utils/http/base_response.h"

namespace {

// A made-up key and vector of this target (32 and 16 characters).
const QByteArray kKey = QByteArrayLiteral("fuzz-key-0123456789abcdefghijklm");
const QByteArray kIv = QByteArrayLiteral("fuzz-iv-01234567");
qsizetype g_sink = 0;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_services_config: %s\n", what);
    std::abort();
}

// What the start-up does with a deciphered configuration.
void readConfiguration(const QString &plain)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(plain.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return;
    if (!BaseResponse::fromJson(doc.object()).isSuccess())
        return;
    codec::Error error;
    const std::optional<RespServicesConfig> config
        = RespServicesConfig::fromJson(doc.object(), &error);
    if (!config) {
        if (error.text().isEmpty())
            fail("a refused configuration without a reason");
        return;
    }
    for (const ServicesConfigInfo &entry : config->data) {
        bool ok = false;
        g_sink += entry.svrPort.toInt(&ok, 10) + ok;
        g_sink += ServicesConfig::baseUrl(entry.svrAddr, entry.svrPort).size();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qputenv("QT_LOGGING_RULES", "*.warning=false;*.info=false");
    static_assert(sizeof("fuzz-key-0123456789abcdefghijklm") == 33);
    static_assert(sizeof("fuzz-iv-01234567") == 17);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    if ((mode & 1) == 0) {
        const QString text = QString::fromUtf8(rest);
        if (mode & 2) {
            // A deployment built with a key or vector of the wrong length deciphers nothing.
            const QByteArray shortKey = kKey.left(qsizetype(mode >> 3));
            if (AesUtil::decrypt(text, shortKey, kIv) || AesUtil::decrypt(text, kKey, kIv.left(15)))
                fail("deciphered under a key or vector of the wrong length");
            return 0;
        }
        if (const std::optional<QString> plain = AesUtil::decrypt(text, kKey, kIv))
            readConfiguration(*plain);
        return 0;
    }

    const std::optional<QString> cipher = AesUtil::encrypt(rest, kKey, kIv);
    if (!cipher)
        fail("a plain text that does not encipher");
    const std::optional<QString> plain = AesUtil::decrypt(*cipher, kKey, kIv);
    if (!plain || *plain != QString::fromUtf8(rest))
        fail("an enciphered configuration deciphers otherwise");
    readConfiguration(*plain);
    return 0;
}
