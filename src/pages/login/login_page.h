#pragma once
// The login window (route "/login"): the login picture on the left, the page of the current
// step on the right, and the window's title bar over both. Registers the login controller.

#include <QPointer>
#include <QWidget>

#include "kit/registry.h"
#include "pages/login/login_logic.h"

class QStackedLayout;

class LoginPage : public QWidget
{
    Q_OBJECT
public:
    explicit LoginPage(QWidget *parent = nullptr);
    // Tests pass a controller of their own (a captcha source, for instance).
    LoginPage(std::unique_ptr<LoginLogic> logic, QWidget *parent = nullptr);

    LoginLogic *logic() const { return m_logic.get(); }
    // The page of the current step (null at step 0).
    QWidget *stepPage() const { return m_stepPage; }

    // Opens the open-account web page in the system browser.
    static QString openAccountUrl();
    static void openAccountPage();
    // The forgotten-password dialogs, over the window; a tap outside does not close them.
    static void openForgetLoginPwd();
    static void openForgetTradePwd();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void showStep();

    kit::Registered<LoginLogic> m_logic;
    QWidget *m_stepHost = nullptr;
    QPointer<QWidget> m_stepPage;
    int m_shownStep = -1;
    QWidget *m_titleBar = nullptr;
};
