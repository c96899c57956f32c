#pragma once
// The shape shared by the penalty confirmations of a withdrawal and of an internal transfer:
// an explanation, five estimated figures, a note, a question and "取消"/"提交申请". The
// application goes out once per confirmation: "提交申请" (and the way back to the form) is
// inert while it is in flight and comes back only after a refusal. Done or unknown, the
// confirmation and the form beneath close; an unknown outcome reloads the account's figures.

#include <QWidget>
#include <functional>
#include <optional>

#include "utils/http/change_outcome.h"

class MyAlertHeadPage;
class QLabel;
class RaisedButton;

class PenaltyConfirmPage : public QWidget
{
    Q_OBJECT
public:
    // The translation keys and the look of one confirmation.
    struct Texts
    {
        const char *objectName;
        const char *title;
        const char *text;
        const char *rowKeys[5];
        const char *question;
        bool widerInEnglish; // 420 wide in English, else 360 in every language
        bool figuresRight; // figures at the right edge, else beside their captions
    };

    // The five figures as shown, in row order.
    QStringList figures() const { return m_figures; }

protected:
    // Reports the end of the application.
    using Done = std::function<void(const ChangeOutcome &outcome)>;

    // `closeForm` closes the form beneath once the application is done or its outcome unknown.
    PenaltyConfirmPage(const Texts &texts, const QStringList &figures,
                       std::function<void()> closeForm, QWidget *parent);

    // Sends the application; `done` is called once with its outcome.
    virtual void send(Done done) = 0;

    // Shows `page` in the window's overlay (a tap outside does not close it).
    static void present(PenaltyConfirmPage *page);

private:
    void submit();
    void cancel();
    void applyTheme();

    Texts m_texts;
    QStringList m_figures;
    std::function<void()> m_closeForm;
    bool m_submitting = false;
    MyAlertHeadPage *m_head = nullptr;
    QList<QLabel *> m_rowLabels;
    QList<QLabel *> m_rowFigures;
    QLabel *m_text = nullptr;
    QLabel *m_note = nullptr;
    QLabel *m_question = nullptr;
    RaisedButton *m_cancel = nullptr;
    RaisedButton *m_submit = nullptr;
};
