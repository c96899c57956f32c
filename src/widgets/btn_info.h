#pragma once
// A plain descriptor of a button, tab or table column: its label, colour, key value, the
// images of its four states, selection and drop-down flags, sub-items, size and alignment.
// Screens create descriptors in their state, change the flags in place and redraw.

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QVariant>
#include <Qt>
#include <optional>

struct BtnInfo
{
    QString title {}; // label, or the tooltip of an icon button; already translated
    QColor color {}; // label colour; invalid means none
    QVariant value {}; // the item's key (a market number, a tag such as "order")
    QString image {}; // image paths; empty means none
    QString selectedImage {};
    QString hoverImage {};
    QString selectedHoverImage {};
    bool isSelected = false;
    bool hasDropDown = false;
    bool isDropDownOpen = false;
    QList<BtnInfo> subItems {};
    std::optional<QSize> size {}; // a column's width and height; the least size of a button
    Qt::Alignment alignment = Qt::AlignCenter;
    std::optional<int> imageWidth {}; // drawn width of the image; none keeps its own size

    // The image to show: the selected or the normal one, their hover variants under the mouse.
    QString imageFor(bool hovered) const;
};
