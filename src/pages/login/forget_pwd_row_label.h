#pragma once
// The 90-wide label at the head of a form row in the forgotten-password dialogs: themed, and
// translated text that does not fit on one line wraps and shrinks to stay inside the row.

#include <QLabel>

class ForgetPwdRowLabel : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 28;

    ForgetPwdRowLabel(const char *textKey, QWidget *parent = nullptr);

private:
    void applyTheme();
    void fitText();

    const char *m_textKey;
};
