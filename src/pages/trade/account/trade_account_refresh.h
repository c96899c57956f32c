#pragma once
// Title bar of the account strip: "账户" and, while the account is logged in, the refresh
// button.

#include <QWidget>
#include <functional>

class QxIconButton;

class TradeAccountRefresh : public QWidget
{
    Q_OBJECT
public:
    TradeAccountRefresh(int loginType, std::function<void()> onRefresh, QWidget *parent = nullptr);

    // None unless the account is logged in.
    QxIconButton *refreshButton() const { return m_refresh; }

private:
    QxIconButton *m_refresh = nullptr;
};
