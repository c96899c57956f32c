#pragma once
// The labelled radio tile with which the money dialogs offer their currencies. It keeps no
// state: choosing a tile other than the group's choice calls `onChanged` with its value; the
// owner stores the new choice and calls setGroupValue() on every tile of the group.

#include <QWidget>
#include <functional>

class RadioListTileSuper;

class ChooseBoxPage : public QWidget
{
    Q_OBJECT
public:
    ChooseBoxPage(const QString &label, int width, int value, int groupValue,
                  std::function<void(int)> onChanged, QWidget *parent = nullptr);

    int value() const;
    int groupValue() const;
    void setGroupValue(int groupValue);
    RadioListTileSuper *tile() const { return m_tile; }

private:
    RadioListTileSuper *m_tile = nullptr;
};
