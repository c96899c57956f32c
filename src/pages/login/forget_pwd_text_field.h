#pragma once
// The outlined input of the forgotten-password dialogs: themed outline, hint and text colours,
// no white space accepted, optionally shown as dots.

#include <QLineEdit>

class ForgetPwdTextField : public QLineEdit
{
    Q_OBJECT
public:
    ForgetPwdTextField(const char *hintKey, bool hidden, QWidget *parent = nullptr);

    // The width that shows `hint` (translated) whole.
    static int widthForHint(const QString &hint);
    const char *hintKey() const { return m_hintKey; }

private:
    void applyTheme();

    const char *m_hintKey;
};
