#pragma once
// The message centre (page 5 of the main window): the toolbar, a divider and the scrolling
// column of notice rows. Redrawn as a whole whenever its controller asks.

#include <QList>
#include <QPointer>
#include <QWidget>

#include "kit/registry.h"
#include "pages/message/message_logic.h"

class MessageButtonPage;
class MessageChoosePopPage;
class MessageDetailPage;
class MessageListPage;
class QLabel;
class QScrollArea;
class QVBoxLayout;

class MessagePage : public QWidget
{
    Q_OBJECT
public:
    explicit MessagePage(QWidget *parent = nullptr);

    MessageLogic *logic() const { return m_logic.get(); }
    MessageButtonPage *toolbar() const { return m_toolbar; }
    // The rows now shown, in list order.
    QList<MessageListPage *> rows() const;
    // The open filter pop-up and the last detail dialog opened, or null.
    MessageChoosePopPage *popup() const;
    MessageDetailPage *detail() const;

private:
    void redraw();
    void openPopup();
    void openDetail(const MessageInfo &info);

    kit::Registered<MessageLogic> m_logic { this };
    MessageButtonPage *m_toolbar = nullptr;
    QWidget *m_divider = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QLabel *m_empty = nullptr;
    QList<MessageListPage *> m_rows;
    QList<QWidget *> m_rowDividers;
    QPointer<MessageChoosePopPage> m_popup;
    QPointer<MessageDetailPage> m_detail;
};
