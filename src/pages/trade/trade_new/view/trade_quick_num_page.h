#pragma once
// The fraction row under the quantity field: 全部, 1/2, 1/3, 1/4. A tap on a choice other
// than the selected one reports its value (0 to 3); the form computes the quantity.

#include <QList>
#include <QWidget>
#include <functional>

class RadioListTileSuper;

class TradeQuickNumPage : public QWidget
{
    Q_OBJECT
public:
    TradeQuickNumPage(int partIndex, std::function<void(int)> partBlock, QWidget *parent = nullptr);

    // The four choices in order; each takes the keyboard focus (the form's Tab ring).
    QList<RadioListTileSuper *> choices() const { return m_choices; }

private:
    void retranslate();

    QList<RadioListTileSuper *> m_choices;
};
