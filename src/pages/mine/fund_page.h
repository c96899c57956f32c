#pragma once
// The asset-field explanation "资金字段说明": every figure of the asset table with its
// definition. Static text without a controller; a tap outside closes it.

#include <QWidget>

class FundPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kRows = 11;

    explicit FundPage(QWidget *parent = nullptr);

    // Shows a new explanation over the window (a tap outside closes it).
    static FundPage *open();
    void dismiss();
};
