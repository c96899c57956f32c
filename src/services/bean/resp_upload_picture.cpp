/*
 * Maps the upload reply's keys as they are spelled, object_id beside fileName; only fileName is
 * given a default, an empty string.
 */
#include "services/bean/resp_upload_picture.h"

const codec::Schema<RespUploadPicture> &RespUploadPicture::schema()
{
    static const auto s = codec::Schema<RespUploadPicture>()
                              .field("url", &RespUploadPicture::url)
                              .field("object_id", &RespUploadPicture::object_id)
                              .field("fileName", &RespUploadPicture::fileName, QString());
    return s;
}
