#pragma once
// The account tab while the trade account is enabled but not logged in: a fixed dark picture, a
// line of text and "登录交易账户", which only writes its console line.

#include <QWidget>

class QPushButton;

class UnLoginAccountPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 346;

    explicit UnLoginAccountPage(QWidget *parent = nullptr);

    QPushButton *button() const { return m_button; }

private:
    QPushButton *m_button = nullptr;
};
