#pragma once
// The city picker of the personal card form; a tap fires the city.

#include <QList>
#include <QWidget>

#include "services/bean/city_model.h"

class MyPopCityPage : public QWidget
{
    Q_OBJECT
public:
    explicit MyPopCityPage(const QList<CityModel> &rows, QWidget *parent = nullptr);

    // Shows the picker under `anchor` (a field's box): its left edge, 26 below its top, 220
    // wide, 30 per row up to 9 rows (the rows scroll past that).
    static MyPopCityPage *showAt(QWidget *anchor, const QList<CityModel> &rows);
};
