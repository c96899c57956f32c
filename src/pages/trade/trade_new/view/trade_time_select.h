#pragma once
// The start and end time boxes of an algorithmic order, under a label; a tap on a box
// reports 0 (start) or 1 (end) and the form opens its time picker.

#include <QWidget>
#include <functional>

class QLabel;

class TradeTimeSelect : public QWidget
{
    Q_OBJECT
public:
    TradeTimeSelect(const QString &title, const QString &startTime, const QString &endTime,
                    std::function<void(int)> timeBlock, QWidget *parent = nullptr);

    QWidget *startBox() const { return m_start; }
    QWidget *endBox() const { return m_end; }
    QString startText() const;
    QString endText() const;

private:
    QWidget *buildBox(const QString &name, const QString &text, int which);
    void applyTheme();

    std::function<void(int)> m_timeBlock;
    QLabel *m_title = nullptr;
    QWidget *m_start = nullptr;
    QWidget *m_end = nullptr;
    QWidget *m_rule = nullptr;
};
