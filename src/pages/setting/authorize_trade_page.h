#pragma once
// The "调整授权" dialog: grants or revokes the automatic trade-account login, proven by the
// trade password. The typed password lives only in the dialog's own field and goes with it.

#include <QColor>
#include <QWidget>
#include <functional>

class BaseDialogTitleBar;
class QLineEdit;
class RaisedButton;

class AuthorizeTradePage : public QWidget
{
    Q_OBJECT
public:
    // `authorized`: the grant in force, so the dialog revokes; otherwise it grants. onResult
    // receives the new grant after the server accepted.
    AuthorizeTradePage(bool authorized, std::function<void(bool)> onResult,
                       QWidget *parent = nullptr);

    // Opens a new dialog over the window, modal; a tap outside does not close it.
    static AuthorizeTradePage *open(bool authorized, std::function<void(bool)> onResult);

    // The confirm button: the check, then the grant or the revocation.
    void changeAuthorization();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void loginAuthorization();
    void revokeLoginAuthorization();
    // Sends the digest of the typed password to grant (true) or revoke (false).
    void request(bool grant);
    void applyTheme();

    bool m_authorized;
    std::function<void(bool)> m_onResult;
    bool m_pending = false;
    BaseDialogTitleBar *m_titleBar = nullptr;
    QLineEdit *m_password = nullptr;
    RaisedButton *m_confirm = nullptr;
    QColor m_background;
};
