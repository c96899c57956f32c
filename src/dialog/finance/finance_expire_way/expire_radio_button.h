#pragma once
// The two options of the expiry-way dialog, each a radio row with a bold title and its
// explanation: 1 automatic renewal at expiry, 2 termination at expiry. A tap on the option not
// marked reports its code.

#include <QWidget>
#include <functional>

class QLabel;
class RadioListTileSuper;

class ExpireRadioButton : public QWidget
{
    Q_OBJECT
public:
    ExpireRadioButton(int groupValue, std::function<void(int)> onChanged,
                      QWidget *parent = nullptr);

    void setGroupValue(int groupValue);
    int groupValue() const { return m_groupValue; }
    // The radio row of option `value` (1 or 2).
    RadioListTileSuper *option(int value) const;
    void applyTheme();

private:
    int m_groupValue;
    RadioListTileSuper *m_options[2] = {};
    QLabel *m_titles[2] = {};
    QLabel *m_texts[2] = {};
};
