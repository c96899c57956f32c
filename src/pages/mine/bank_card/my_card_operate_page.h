#pragma once
// The bank-card tab's operation bar (46 high): the note shown while there is only one card,
// the refresh icon and the outlined buttons "增加", "修改", "查看" and "删除", enabled by the
// number of cards and the user's institution role.

#include <QColor>
#include <QPushButton>
#include <QWidget>
#include <functional>

class QLabel;
class QxIconButton;

class MyCardOperatePage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 46;

    enum Button { Add, Modify, Check, Delete };
    struct Look
    {
        bool enabled = false;
        QColor color; // border and text
    };
    struct Actions
    {
        std::function<void()> refresh;
        std::function<void()> add;
        std::function<void()> modify;
        std::function<void()> check;
        std::function<void()> remove;
    };

    MyCardOperatePage(int count, int organUserType, Actions actions, QWidget *parent = nullptr);

    // Redraws for `count` cards and the role `organUserType`.
    void setCards(int count, int organUserType);
    // How `button` is drawn for `count` cards and the role (colours of the current theme).
    static Look look(Button button, int count, int organUserType);

    QPushButton *button(Button which) const { return m_buttons[which]; }
    QLabel *note() const { return m_note; }
    QxIconButton *refreshButton() const { return m_refresh; }

private:
    void applyTheme();

    Actions m_actions;
    int m_count = 0;
    int m_role = 0;
    QLabel *m_note = nullptr;
    QxIconButton *m_refresh = nullptr;
    QPushButton *m_buttons[4] = {};
};
