/*
 * Names the JSON keys of one document entry, as carried in the list of AddOptionFile.
 */
#include "services/bean/add_option_file_req.h"

const codec::Schema<AddOptionFileReq> &AddOptionFileReq::schema()
{
    static const auto s = codec::Schema<AddOptionFileReq>()
                              .field("fileName", &AddOptionFileReq::fileName)
                              .field("url", &AddOptionFileReq::url);
    return s;
}
