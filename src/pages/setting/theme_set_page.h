#pragma once
// The theme choice of the display tab: "深色模式" (0) and "浅色模式" (1), translated.

#include <QWidget>
#include <functional>

class RadioListTileSuper;

class ThemeSetPage : public QWidget
{
    Q_OBJECT
public:
    // `onChanged` receives the value of a tapped option that is not selected.
    ThemeSetPage(int selected, std::function<void(int)> onChanged, QWidget *parent = nullptr);

    int selected() const { return m_selected; }
    RadioListTileSuper *option(int value) const;

private:
    int m_selected;
    RadioListTileSuper *m_options[2] = {};
};
