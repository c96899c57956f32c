#pragma once
// The area-code pop-up of the phone change: the countries of the reference store, one row of
// "(+code)name" each; a tap chooses one.

#include <QList>
#include <QWidget>
#include <functional>

#include "services/bean/load_country_type.h"

class MyPopAreaCodePage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kMaxRows = 15;
    static constexpr int kScrollHeight = 300;
    static constexpr int kWidth = 225;

    MyPopAreaCodePage(QList<LoadCountryType> countries,
                      std::function<void(const LoadCountryType &)> onChosen,
                      QWidget *parent = nullptr);

    // 20 per country up to 15 of them, else 300 with scrolling.
    static int heightFor(int count);
    // "(+86)中国".
    static QString rowText(const LoadCountryType &country);
};
