/*
 * Turns Base64 text into plain text and back through one OpenSSL routine that works in either
 * direction. The short decrypt() fetches the deployment's key and vector as UTF-8 bytes and hands
 * them to the long one, which decodes, deciphers and converts. A failure in decoding or in the
 * cipher becomes nullopt, without telling which step failed.
 */
#include "common/config/aes_util.h"

#include <openssl/evp.h>

#include <memory>

#include "common/config/deployment_settings.h"

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<QByteArray> run(bool encrypt, const QByteArray &input, const QByteArray &key,
                              const QByteArray &iv)
{
    // OpenSSL reads 32 key bytes and 16 vector bytes through bare pointers and cannot check the
    // lengths itself. These are byte counts, so a non-ASCII character in a key counts more than
    // once.
    if (key.size() != 32 || iv.size() != 16)
        return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx
        || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                             reinterpret_cast<const unsigned char *>(key.constData()),
                             reinterpret_cast<const unsigned char *>(iv.constData()),
                             encrypt ? 1 : 0)
            != 1)
        return std::nullopt;
    // Leaves room for padding: 20 bytes encrypt to 32, 16 from the update and 16 from the final
    // step, and a full block of 16 also grows to 32.
    QByteArray out(input.size() + 32, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    // The final call appends after what the update wrote. When deciphering it also checks the
    // padding, so a ciphertext whose length is not a multiple of 16 fails here.
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &written,
                         reinterpret_cast<const unsigned char *>(input.constData()),
                         int(input.size()))
            != 1
        || EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(out.data()) + written,
                              &last)
            != 1)
        return std::nullopt;
    out.truncate(written + last);
    return out;
}

} // namespace

QString AesUtil::key() { return DeploymentSettings::current().aesKey; }

QString AesUtil::iv() { return DeploymentSettings::current().aesIv; }

std::optional<QString> AesUtil::decrypt(const QString &text)
{
    return decrypt(text, key().toUtf8(), iv().toUtf8());
}

std::optional<QString> AesUtil::decrypt(const QString &text, const QByteArray &key,
                                        const QByteArray &iv)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Even empty plain text encrypts to one block of 16 bytes, so zero bytes cannot be a
    // ciphertext.
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    // Non-Latin-1 characters become '?', which the strict decoding above rejects.
    const auto plain = run(false, decoded.decoded, key, iv);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

std::optional<QString> AesUtil::encrypt(const QByteArray &plain, const QByteArray &key,
                                        const QByteArray &iv)
{
    const auto cipher = run(true, plain, key, iv);
    if (!cipher)
        return std::nullopt;
    return QString::fromLatin1(cipher->toBase64());
}
