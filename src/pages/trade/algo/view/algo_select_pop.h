#pragma once
// The single-choice list of the order forms' drop-downs: one 30-pixel row per entry, each
// entry a translation key shown in the current language. A tap reports the row; the list
// does not close itself.

#include <QStringList>
#include <QWidget>
#include <functional>

class QListWidget;

class AlgoSelectPop : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 30;

    AlgoSelectPop(const QStringList &itemList, std::function<void(int)> onItemSelected,
                  QWidget *parent = nullptr);

    // The texts shown now, in row order.
    QStringList shownTexts() const;
    QRect rowRect(int row) const;
    QListWidget *list() const { return m_list; }

private:
    void applyTheme();

    QStringList m_items;
    std::function<void(int)> m_onItemSelected;
    QListWidget *m_list = nullptr;
};
