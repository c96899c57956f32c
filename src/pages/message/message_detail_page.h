#pragma once
// The notice dialog, 732 x 700: a title bar "公告详情", the notice's title, the line
// "发布时间：" with the time, a divider and the body in a scrolling read-only view that loads
// nothing and opens only http and https links.

#include <QWidget>

#include "services/bean/message_info.h"

class BaseDialogTitleBar;
class NoticeTextBrowser;
class QLabel;

class MessageDetailPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 732;
    static constexpr int kHeight = 700;

    explicit MessageDetailPage(const MessageInfo &info, QWidget *parent = nullptr);

    // Opens the dialog for `info` over the window (a tap outside closes it).
    static MessageDetailPage *open(const MessageInfo &info);
    void dismiss();

    const MessageInfo &info() const { return m_info; }
    NoticeTextBrowser *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    MessageInfo m_info;
    QColor m_background;
    BaseDialogTitleBar *m_titleBar = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_time = nullptr;
    QWidget *m_divider = nullptr;
    NoticeTextBrowser *m_content = nullptr;
};
