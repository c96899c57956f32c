/*
 * Maps a watch-list group to JSON; both keys are required, though the list itself may be empty.
 */
#include "services/bean/optional_list.h"

const codec::Schema<OptionalList> &OptionalList::schema()
{
    static const auto s = codec::Schema<OptionalList>()
                              .field("type", &OptionalList::type)
                              .field("list", &OptionalList::list);
    return s;
}
