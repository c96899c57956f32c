#pragma once
// Toolbar of the message centre, 46 high: the "全选" mark, the mark-read and delete buttons
// and, at the right end, the read-state filter box with its arrow. It keeps no state of its
// own: the page gives it the values to show on every redraw.

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

class MessageButtonPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 46;

    struct Actions
    {
        std::function<void()> markRead;
        std::function<void()> remove;
        std::function<void()> openFilter;
        std::function<void(bool)> selectAll;
    };

    explicit MessageButtonPage(Actions actions, QWidget *parent = nullptr);

    // Shows the "全选" mark, the filter's arrow (up while the pop-up is open) and its label
    // (untranslated).
    void setValues(bool isAll, bool dropDown, const QString &filterLabel);

    bool isAll() const { return m_isAll; }
    bool dropDown() const { return m_dropDown; }
    // The filter box, under which the pop-up opens.
    QWidget *filterBox() const { return m_filterBox; }

private:
    void applyTheme();

    Actions m_actions;
    bool m_isAll = false;
    bool m_dropDown = false;
    QString m_filterLabel;
    QWidget *m_selectAll = nullptr;
    QLabel *m_checkImage = nullptr;
    QLabel *m_selectAllText = nullptr;
    QPushButton *m_markRead = nullptr;
    QPushButton *m_remove = nullptr;
    QWidget *m_filterBox = nullptr;
    QLabel *m_filterText = nullptr;
    QLabel *m_arrow = nullptr;
};
