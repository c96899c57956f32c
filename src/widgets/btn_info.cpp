/*
 * Picks an image path from the selection and hover flags; it may be empty.
 */
#include "widgets/btn_info.h"

QString BtnInfo::imageFor(bool hovered) const
{
    if (hovered)
        return isSelected ? selectedHoverImage : hoverImage;
    return isSelected ? selectedImage : image;
}
