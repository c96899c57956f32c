#pragma once
// The province picker of the personal card form; a tap fires the province with its cities.

#include <QList>
#include <QWidget>

#include "services/bean/province_model.h"

class MyPopProvincePage : public QWidget
{
    Q_OBJECT
public:
    explicit MyPopProvincePage(const QList<ProvinceModel> &rows, QWidget *parent = nullptr);

    // Shows the picker under `anchor` (a field's box): its left edge, 26 below its top, 220
    // wide, 30 per row up to 10 rows (the rows scroll past that).
    static MyPopProvincePage *showAt(QWidget *anchor, const QList<ProvinceModel> &rows);
};
