#pragma once
// The account tab without a trade account: a fixed dark picture, a line of text and "前往开户",
// which opens the deployment's open-account web page in the system browser.

#include <QWidget>

class QPushButton;

class UnopenAccountPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 346;

    explicit UnopenAccountPage(QWidget *parent = nullptr);

    QPushButton *button() const { return m_button; }

private:
    QPushButton *m_button = nullptr;
};
