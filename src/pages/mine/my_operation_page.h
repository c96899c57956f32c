#pragma once
// Operation bar of the account panel: the field explanation link, today's rates and the money
// operations. Drawn only while the trade account is logged in; which operations are active
// depends on the institution role.

#include <QWidget>
#include <functional>

class QPushButton;
class QxIconButton;

class MyOperationPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kLink = 0xFF2992E4;
    static constexpr int kTitlePixels = 14;

    struct Actions
    {
        std::function<void()> assetDesc;
        std::function<void()> deposit;
        std::function<void()> todayRate;
        std::function<void()> cash;
        std::function<void()> transfer;
        std::function<void()> statement;
        std::function<void()> hh;
    };

    MyOperationPage(int loginType, int organUserType, Actions actions, QWidget *parent = nullptr);

    // The button with the untranslated title `key` ("入金", "提现", "换汇", "机构内转", "结单");
    // null when the bar is empty.
    QPushButton *button(const QString &key) const;
    QWidget *assetDescLink() const { return m_link; }
    QxIconButton *todayRateButton() const { return m_rate; }
    bool isEmpty() const { return !m_link; }

private:
    Actions m_actions;
    QWidget *m_link = nullptr;
    QxIconButton *m_rate = nullptr;
};
