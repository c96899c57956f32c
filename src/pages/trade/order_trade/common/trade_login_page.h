#pragma once
// Shown in place of the account figures while no securities account is logged in: a picture,
// a line of text and a button that logs in (account enabled) or opens an account (none).

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

class TradeLoginPage : public QWidget
{
    Q_OBJECT
public:
    TradeLoginPage(int loginType, std::function<void()> onOpenAccount,
                   std::function<void()> onLogin, QWidget *parent = nullptr);

    QString picture() const { return m_picture; }
    QString text() const;
    QPushButton *button() const { return m_button; }

private:
    void applyTheme();

    QString m_picture;
    QLabel *m_image = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_button = nullptr;
};
