#pragma once
// Fields of the contract detail dialog: the agreement uploaded last, and whether a request of
// the agreement area is running.

#include <optional>

#include "services/bean/resp_upload_picture.h"

struct OptionPopDetailState
{
    std::optional<RespUploadPicture> uploadedFile;
    bool busy = false; // an upload or a registration is in flight
};
