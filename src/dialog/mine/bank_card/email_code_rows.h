#pragma once
// The body both code dialogs show under their head: the masked address, the code box with
// its send button, and "提交". The dialog supplies the state and the actions.

#include <QString>
#include <QWidget>
#include <functional>

class FieldDisablePage;
class MyAlertFieldPage;
class MyEmailSendCodePage;
class RaisedButton;
namespace kit {
class TextController;
}

class EmailCodeRows : public QWidget
{
    Q_OBJECT
public:
    struct Args
    {
        QString email; // as shown (masked)
        kit::TextController *code;
        bool isCanSend;
        QString sendString;
        std::function<void(const QString &)> onCodeEdited;
        std::function<void()> onSend;
        std::function<void()> onSubmit;
    };

    EmailCodeRows(const Args &args, QWidget *parent);

    void setEmail(const QString &shown);
    void setState(bool isCanSend, const QString &sendString, bool submitting);
    // "提交", for Enter to press while it is enabled.
    RaisedButton *submitButton() const { return m_submit; }

private:
    FieldDisablePage *m_email = nullptr;
    MyAlertFieldPage *m_code = nullptr;
    MyEmailSendCodePage *m_send = nullptr;
    RaisedButton *m_submit = nullptr;
};
