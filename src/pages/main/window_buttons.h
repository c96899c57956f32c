#pragma once
// The main window's title bar: the brand logo in a drag area, the stock search with its
// suggestion list, the message button and the window buttons.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "kit/ordered_map.h"

struct StockInfo;
class MainLogic;
class QLineEdit;
class QxIconButton;
class QAction;
class QKeyEvent;
class QLabel;
#include <QListView>

class WindowButtons : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 38;

    explicit WindowButtons(MainLogic *logic, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    // The theme picture the logo shows now.
    QString logoPath() const { return m_logoPath; }
    // The suggestion panel shown now, or null.
    QWidget *suggestionPanel() const;
    // Chooses a suggestion row as a click would.
    void chooseSuggestion(int row);
    // The suggestion row marked by the arrow keys or the mouse, or -1.
    int markedRow() const;

    bool messageDotVisible() const;
    // Redraws the message button (unread dot, selected image).
    void redrawMessageButton();
    void retranslate();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshSearchStyle();
    void showSuggestions();
    // Rebuilds what the theme gives: logo, search icons and fill.
    void restyle();
    void markRow(int row);
    bool handleSearchKey(QKeyEvent *key);

    MainLogic *m_logic;
    QLineEdit *m_search = nullptr;
    QAction *m_searchAction = nullptr;
    QAction *m_clearAction = nullptr;
    QLabel *m_logo = nullptr;
    QString m_logoPath;
    QPointer<QListView> m_list;
    QxIconButton *m_messageButton = nullptr;
    QWidget *m_messageDot = nullptr;
    QList<std::shared_ptr<StockInfo>> m_rows;
    QPointer<QWidget> m_panel;
};
