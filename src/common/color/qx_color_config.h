#pragma once
// A palette of the current theme: 49 named colour slots, each fixed at construction. Views
// build a fresh palette every time they build, so a rebuilt view shows the current theme.

#include <QColor>
#include <QList>

class QxColorConfig
{
public:
    QxColorConfig();

    // The slots in field order (color01 first).
    QList<QColor> colors() const;

    QColor color01;
    QColor color02;
    QColor color03;
    QColor color04;
    QColor color05;
    QColor color06;
    QColor color07;
    QColor color08;
    QColor color09;
    QColor color10;
    QColor color11;
    QColor color12;
    QColor color13;
    QColor color14;
    QColor color15;
    QColor color16;
    QColor color17;
    QColor color18;
    QColor color19;
    QColor color20;
    QColor color21;
    QColor color22;
    QColor color23;
    QColor color24;
    QColor color25;
    QColor color26;
    QColor color27;
    QColor color28;
    QColor color29;
    QColor color30;
    QColor color31;
    QColor color32;
    QColor color33;
    QColor color34;
    QColor color35;
    QColor color36;
    QColor color37;
    QColor color38;
    QColor color39;
    QColor color40;
    QColor color41;
    QColor color42;
    QColor color43;
    QColor color44;
    QColor color45;
    QColor color46;
    QColor color47;
    QColor color48;
    QColor color49;
};
