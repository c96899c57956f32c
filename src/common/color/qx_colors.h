#pragma once
// The fixed outline borders of text fields: normal, focused and disabled.

#include <QColor>

// An outline border: one side colour and width, the same radius on all four corners.
struct QxBorder
{
    QColor color;
    double width = 1;
    double radius = 2;

    // A style-sheet fragment for this border ("border: 1px solid #rrggbb; border-radius: 2px;").
    QString styleSheet() const;
};

class QxColors
{
public:
    // The side colour is `color45` of the palette built at the first use; kept afterwards.
    static const QxBorder &inputNormalBorder();
    static const QxBorder &inputFocusedBorder();
    static const QxBorder &inputDisableBorder();
};
