#pragma once
// The login of a trading session: frame type 1 with a ConnRequest.

#include "utils/socket/i_sendable.h"

class LoginSendData : public ISendable
{
public:
    LoginSendData(QString token, qint64 userId);

    QByteArray parse() override;
    // The token is masked.
    QString toString() const override;
    quint8 type() const override;

    const QString &token() const { return m_token; }
    qint64 userId() const { return m_userId; }

private:
    QString m_token;
    qint64 m_userId;
};
