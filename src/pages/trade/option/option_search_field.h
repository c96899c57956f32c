#pragma once
// A labelled text field of the option search bars, kept in step with a state's text
// controller both ways; at most 20 characters.

#include <QWidget>

class QLabel;
class QLineEdit;

namespace kit {
class TextController;
}

class OptionSearchField : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 20;
    static constexpr int kMinEditWidth = 150; // wider only as far as the hint needs

    OptionSearchField(const char *label, const char *hint, kit::TextController &controller,
                      QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QLabel *label() const { return m_label; }

private:
    void applyTheme();

    const char *m_labelKey;
    const char *m_hintKey;
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
};
