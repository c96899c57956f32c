#pragma once
// The confirmation "融资变更确认" of a ratio change: what a change means for the contract,
// and "确定", which runs the caller's action (it does not close the confirmation itself).

#include <QWidget>
#include <functional>

class FinanceApplyBackups : public QWidget
{
    Q_OBJECT
public:
    explicit FinanceApplyBackups(std::function<void()> onConfirm, QWidget *parent = nullptr);

    // Shows the confirmation over the window; a tap outside does not close it.
    static FinanceApplyBackups *open(std::function<void()> onConfirm);

    // As wide as the panel is, and as high as its wrapped text needs at that width.
    QSize sizeHint() const override;
};
