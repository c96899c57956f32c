#pragma once
// Deciphers the services configuration: Base64 text of AES-256-CBC ciphertext with PKCS7
// padding under the deployment's key and initialisation vector.

#include <QByteArray>
#include <QString>
#include <optional>

class AesUtil
{
public:
    // The deployment's key (32 characters) and initialisation vector (16 characters).
    static QString key();
    static QString iv();

    // The plain text, malformed UTF-8 replaced; nullopt when the text is not Base64, the key
    // or iv has the wrong length, or the bytes do not decipher.
    static std::optional<QString> decrypt(const QString &text);
    static std::optional<QString> decrypt(const QString &text, const QByteArray &key,
                                          const QByteArray &iv);

    // Base64 of the ciphertext of `plain` (the configuration server's side; tests).
    static std::optional<QString> encrypt(const QByteArray &plain, const QByteArray &key,
                                          const QByteArray &iv);
};
