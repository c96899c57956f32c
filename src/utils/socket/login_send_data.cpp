/*
 * Encodes the stored token and user id afresh on each parse() and lets ByteUtils add the header;
 * an oversized request yields an empty array.
 */
#include "utils/socket/login_send_data.h"

#include "services/protobuf/oms_trade_api.pb.h"
#include "utils/socket/byte_utils.h"

LoginSendData::LoginSendData(QString token, qint64 userId)
    : m_token(std::move(token))
    , m_userId(userId)
{ }

QByteArray LoginSendData::parse()
{
    OmsTradeApi::ConnRequest request;
    request.set_clientid(m_userId);
    request.set_mode(1);
    request.set_token(m_token.toStdString());
    return ByteUtils::packageData(type(), &request);
}

QString LoginSendData::toString() const
{
    // The fixed mask hides the token's length, while an empty token still shows as empty.
    const QString masked = m_token.isEmpty() ? QString() : QStringLiteral("******");
    return QStringLiteral("LoginSendData{token: %1, userId: %2}").arg(masked).arg(m_userId);
}

quint8 LoginSendData::type() const { return OmsTradeApi::SYS_OP_INIT; }
