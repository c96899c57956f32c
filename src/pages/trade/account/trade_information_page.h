#pragma once
// Account line of the account strip: the securities account number while logged in, the user
// id and "(未登录)" while not, "(未开户)" without an account.

#include <QWidget>

struct MainState;
class QLabel;

class TradeInformationPage : public QWidget
{
    Q_OBJECT
public:
    TradeInformationPage(int loginType, const MainState *mainState, QWidget *parent = nullptr);

    QString text() const;
    // The dimmed part after the text; empty while logged in.
    QString note() const;

private:
    QLabel *m_text = nullptr;
    QLabel *m_note = nullptr;
};
