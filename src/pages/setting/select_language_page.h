#pragma once
// The language choice of the display tab: "简体中文" (0) and "English" (1), shown as
// written in every language.

#include <QWidget>
#include <functional>

class RadioListTileSuper;

class SelectLanguagePage : public QWidget
{
    Q_OBJECT
public:
    // `onChanged` receives the value of a tapped option that is not selected.
    SelectLanguagePage(int selected, std::function<void(int)> onChanged, QWidget *parent = nullptr);

    int selected() const { return m_selected; }
    RadioListTileSuper *option(int value) const;

private:
    int m_selected;
    RadioListTileSuper *m_options[2] = {};
};
