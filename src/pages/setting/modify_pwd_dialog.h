#pragma once
// What the two password-change dialogs share: the old password, the new one twice, the
// confirm button with its checks, one request at a time, and the ends of a change. The typed
// passwords live only in the dialog's own fields and go with it.

#include <QColor>
#include <QWidget>
#include <functional>

#include "services/api/setting_api.h"

class BaseDialogTitleBar;
class QLineEdit;
class RaisedButton;

class ModifyPwdDialog : public QWidget
{
    Q_OBJECT
public:
    // The confirm button: the checks, then the request. On success the toast, the dialog
    // closes with its fields emptied and onSuccess runs (even when the dialog is gone by then:
    // the password has changed); the same after an unknown outcome, told as such (the password
    // may have changed); on a refusal the server's message, the fields kept.
    void confirmModify();
    // Empties the three fields.
    void clearData();

    // The toast for the first failing check, empty when all pass: old, new, again, equal.
    static QString check(const QString &oldPwd, const QString &newPwd, const QString &affirmPwd);

protected:
    ModifyPwdDialog(const char *titleKey, const char *successKey, std::function<void()> onSuccess,
                    QWidget *parent);
    // Sends the change through the dialog's own endpoint.
    virtual void send(const QString &oldPwd, const QString &newPwd, const QString &affirmPwd,
                      SettingApi::Outcome onOutcome)
        = 0;
    // Shows the dialog over the window, modal; a tap outside does not close it.
    static void present(ModifyPwdDialog *dialog);

    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    const char *m_titleKey;
    const char *m_successKey;
    std::function<void()> m_onSuccess;
    bool m_pending = false;
    BaseDialogTitleBar *m_titleBar = nullptr;
    QLineEdit *m_password = nullptr; // the old password
    QLineEdit *m_newPassword = nullptr;
    QLineEdit *m_affirmPassword = nullptr;
    RaisedButton *m_confirm = nullptr;
    QColor m_background;
};
