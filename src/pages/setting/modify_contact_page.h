#pragma once
// What the e-mail and phone change forms share: the 360 × 300 dialog with its head, form rows,
// the e-mailed code button with its 60-second countdown, the confirm button and one request at
// a time. The typed texts live only in the form's own fields and go with the dialog.

#include <QColor>
#include <QWidget>
#include <functional>

#include "kit/event_bus.h"

class BaseDialogTitleBar;
class ChangeOutcome;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;
class RaisedButton;

class ModifyContactPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 60;

    // The code button: asks for a code; the countdown starts once the server accepted.
    virtual void getCaptcha() = 0;
    // "确认修改": the checks, then the change.
    virtual void modifyMobile() = 0;
    // Empties the form's typed texts.
    virtual void clearData() = 0;

    // Starts the countdown when it is idle: the button is disabled from the first tick.
    void startTimer();
    // Length of one countdown step (one second unless a test shortens it).
    void setTickInterval(int ms);
    int countdown() const { return m_countdown; }
    QString codeLabel() const { return m_codeLabel; }

protected:
    ModifyContactPage(const char *titleKey, int labelWidthZh, int labelWidthOther, QWidget *parent);

    // A form row with its label; the caller adds the rest to `layout`.
    QWidget *addRow(const char *labelKey, QHBoxLayout **layout);
    // A one-line field named `name` refusing white space (or anything but digits).
    QLineEdit *addField(const char *labelKey, const char *hintKey, const QString &name,
                        bool digitsOnly = false);
    // A read-only box showing `text`.
    QLineEdit *addReadOnly(const char *labelKey, const QString &text, const QString &name);
    // The code field with the code button beside it.
    QLineEdit *addCodeRow();
    // Puts the confirm button under the rows; call last.
    void finishLayout();

    // Sends the code to `address`; on acceptance the toast and the countdown.
    void requestCode(const QString &address);
    // Runs `send` unless a change is on its way; `send` gets the end of the request to call.
    void submit(const std::function<void(std::function<void()> done)> &send);
    // Closes the dialog after a success, its texts emptied.
    void finish();
    // Ends a change that did not plainly succeed: a refusal is told and `done` re-arms the form;
    // an unknown outcome (perhaps changed, and the code spent) is told, the dialog closes without
    // re-arming and the session user is read again, so the basic information shows what the
    // server holds. False for a success, which the caller ends itself.
    static bool endUnsettled(const ChangeOutcome &outcome, ModifyContactPage *page,
                             const std::function<void()> &done);
    // The close icon fires this form's clearing event, then closes.
    virtual void fireClearEvent() = 0;

    static void toast(const QString &text);
    void paintEvent(QPaintEvent *event) override;
    virtual void applyTheme();

    kit::Subscription m_clearSubscription;

private:
    void tick();
    void showCodeLabel();

    const char *m_titleKey;
    int m_labelWidthZh;
    int m_labelWidthOther;
    QVBoxLayout *m_column = nullptr;
    BaseDialogTitleBar *m_titleBar = nullptr;
    QPushButton *m_codeButton = nullptr;
    RaisedButton *m_confirm = nullptr;
    QTimer *m_timer = nullptr;
    int m_countdown = kCountdownSeconds;
    QString m_codeLabel;
    bool m_pending = false;
    QList<QWidget *> m_labels;
    QColor m_background;
};
