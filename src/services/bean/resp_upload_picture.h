#pragma once
// The data of an upload reply: the stored file's address and object id.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct RespUploadPicture
{
    QString url;
    QString object_id;
    QString fileName;

    QUORVEX_RECORD(RespUploadPicture)
};
