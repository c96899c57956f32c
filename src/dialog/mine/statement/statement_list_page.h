#pragma once
// The statements of the statement dialog: a line above them while there are any, then a
// 320-high scrolling list of 32-high rows, each with the statement's date and "发送". Fixed
// colours in both themes; an empty list shows nothing.

#include <QList>
#include <QWidget>
#include <functional>

#include "services/bean/resp_statement.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class StatementListPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kListHeight = 320;
    static constexpr int kRowHeight = 32;
    static constexpr QRgb kLine = 0xFF292D32;
    static constexpr QRgb kDate = 0xFFC5CDD8;
    static constexpr QRgb kSendText = 0xFFFCBD31;
    static constexpr QRgb kSendFill = 0xFF1E1F22;

    explicit StatementListPage(QWidget *parent = nullptr);

    void setModelList(const QList<RespStatement> &modelList);
    const QList<RespStatement> &modelList() const { return m_modelList; }
    // Runs with the index of the row whose "发送" was pressed.
    std::function<void(int index)> onSend;

    QFrame *line() const { return m_line; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QList<QLabel *> dateLabels() const { return m_dates; }
    QList<QPushButton *> sendButtons() const { return m_sends; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();

    QList<RespStatement> m_modelList;
    QFrame *m_line = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<QLabel *> m_dates;
    QList<QPushButton *> m_sends;
};
