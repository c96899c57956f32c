#pragma once
// One row of the message centre: the check image and the title (together the selection
// area), the read tag, a two-line preview of the body and the publication time. A tap on the
// selection area selects; a tap anywhere else opens the notice.

#include <QWidget>
#include <functional>

#include "services/bean/message_info.h"

class QLabel;

class MessageListPage : public QWidget
{
    Q_OBJECT
public:
    MessageListPage(int position, const MessageInfo &info, std::function<void(int)> onSelect,
                    std::function<void(const MessageInfo &)> onOpen, QWidget *parent = nullptr);

    // Shows another notice (or the same one after a change) at `position`.
    void setInfo(int position, const MessageInfo &info);

    int position() const { return m_position; }
    const MessageInfo &info() const { return m_info; }
    // The whole preview text (the row shows at most two lines of it).
    QString previewText() const { return m_preview; }
    // The two lines the row shows, elided at the end when the preview is longer.
    static QString twoLines(const QString &text, const QFont &font, int width);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTheme();
    void layoutPreview();

    int m_position = 0;
    MessageInfo m_info;
    QString m_preview;
    std::function<void(int)> m_onSelect;
    std::function<void(const MessageInfo &)> m_onOpen;
    QWidget *m_selectArea = nullptr;
    QLabel *m_checkImage = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_tag = nullptr;
    QLabel *m_previewLabel = nullptr;
    QLabel *m_time = nullptr;
};
