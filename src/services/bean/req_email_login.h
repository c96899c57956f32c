#pragma once
// Request of the e-mail login, by e-mailed code (login_type 1) or password digest (2).

#include <QJsonValue>
#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqEmailLogin
{
    QString email;
    qint64 loginType = 0;
    QString captcha;
    QJsonValue entryPoint {};

    QUORVEX_RECORD(ReqEmailLogin)
};
