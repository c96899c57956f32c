/*
 * Binds a notice's stored keys. `isSelected` is left out on purpose of the schema, so a decoded
 * notice starts unticked through its member initializer.
 */
#include "services/bean/message_info.h"

const codec::Schema<MessageInfo> &MessageInfo::schema()
{
    static const auto s = codec::Schema<MessageInfo>()
                              .field("id", &MessageInfo::id)
                              .field("noticeName", &MessageInfo::noticeName)
                              .field("noticeContent", &MessageInfo::noticeContent)
                              .field("createtime", &MessageInfo::createtime)
                              .field("isRead", &MessageInfo::isRead);
    return s;
}
