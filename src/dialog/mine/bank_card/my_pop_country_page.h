#pragma once
// The country and region picker of the personal card form; a tap fires the country.

#include <QList>
#include <QWidget>

#include "services/bean/load_country_type.h"

class MyPopCountryPage : public QWidget
{
    Q_OBJECT
public:
    explicit MyPopCountryPage(const QList<LoadCountryType> &rows, QWidget *parent = nullptr);

    // Shows the picker under `anchor` (a field's box): its left edge, 26 below its top, 220
    // wide, 30 per row up to 10 rows (the rows scroll past that).
    static MyPopCountryPage *showAt(QWidget *anchor, const QList<LoadCountryType> &rows);
};
