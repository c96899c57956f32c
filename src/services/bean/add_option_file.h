#pragma once
// Registration of uploaded documents on an option contract.

#include <QList>
#include <QString>

#include "services/bean/add_option_file_req.h"
#include "services/bean/record_codec.h"

struct AddOptionFile
{
    QList<AddOptionFileReq> file;
    qint64 id = 0;

    QUORVEX_RECORD(AddOptionFile)
};
