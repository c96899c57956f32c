#pragma once
// The financing-expiry reminder shown on entry to the main window: the contract's expiry
// date, "不再提醒" (asks the server to stop reminding) and "知道了" (just closes).

#include <QColor>
#include <QWidget>

#include "kit/registry.h"
#include "pages/main/finance_remind_dialog_logic.h"

class QLabel;
class RaisedButton;
class BaseDialogTitleBar;

class FinanceRemindDialogPage : public QWidget
{
    Q_OBJECT
public:
    FinanceRemindDialogPage(const QString &expireDate, qint64 applyId, QWidget *parent = nullptr);

    // Shows a new reminder as a modal dialog of the window's overlay (a tap outside does
    // nothing) and returns it; the overlay owns it.
    static FinanceRemindDialogPage *show(const QString &expireDate, qint64 applyId);

    // The message in the current language: both halves and the date, joined with nothing
    // between them.
    static QString message(const QString &expireDate);

    QString expireDate() const { return m_expireDate; }
    qint64 applyId() const { return m_applyId; }
    FinanceRemindDialogLogic *logic() const { return m_logic.get(); }

    // Closes the dialog (close icon, "知道了", a successful "不再提醒").
    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    kit::Registered<FinanceRemindDialogLogic> m_logic;
    QString m_expireDate;
    qint64 m_applyId = 0;
    BaseDialogTitleBar *m_titleBar = nullptr;
    QLabel *m_message = nullptr;
    RaisedButton *m_noRemind = nullptr;
    RaisedButton *m_gotIt = nullptr;
    QColor m_background;
};
