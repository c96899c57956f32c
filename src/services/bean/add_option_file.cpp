/*
 * Names the JSON keys of a registration: a list of AddOptionFileReq entries under one id.
 */
#include "services/bean/add_option_file.h"

const codec::Schema<AddOptionFile> &AddOptionFile::schema()
{
    static const auto s = codec::Schema<AddOptionFile>()
                              .field("file", &AddOptionFile::file)
                              .field("id", &AddOptionFile::id);
    return s;
}
