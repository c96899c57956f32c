#pragma once
// Header of the account panel: a gold mark, the title and, while the trade account is logged
// in, the refresh button.

#include <QWidget>
#include <functional>

class QxIconButton;

class MyRefreshPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kMark = 0xFFFCBD31;

    MyRefreshPage(int loginType, std::function<void()> onRefresh, QWidget *parent = nullptr);

    // Null unless loginType is 2.
    QxIconButton *refreshButton() const { return m_refresh; }

private:
    QxIconButton *m_refresh = nullptr;
};
