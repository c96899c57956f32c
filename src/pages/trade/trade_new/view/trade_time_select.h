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
    static constexpr int kCaptionPixels = 14; // the title's text size

    // `captionWidth`: the title's column, the boxes starting right after it (a form's caption
    // column); 0: the title at its own width and the boxes at the right end. `fieldWidth`: the
    // two boxes and the rule between them.
    TradeTimeSelect(const QString &title, const QString &startTime, const QString &endTime,
                    std::function<void(int)> timeBlock, QWidget *parent = nullptr,
                    int captionWidth = 0, int fieldWidth = 200);

    QWidget *startBox() const { return m_start; }
    QWidget *endBox() const { return m_end; }
    QString startText() const;
    QString endText() const;

private:
    QWidget *buildBox(const QString &name, const QString &text, int which, int width);
    void applyTheme();

    std::function<void(int)> m_timeBlock;
    QLabel *m_title = nullptr;
    QWidget *m_start = nullptr;
    QWidget *m_end = nullptr;
    QWidget *m_rule = nullptr;
};
