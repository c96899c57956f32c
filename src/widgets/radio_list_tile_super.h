#pragma once
// A radio row: a radio mark before a title. It reports a tap (on the mark or anywhere on
// the row) only when its value differs from the group's value; the owner stores the new
// group value and redraws.

#include <QWidget>
#include <functional>

class QLabel;
class QHBoxLayout;

// Optional parameters of RadioListTileSuper, with their defaults.
struct RadioListTileSuperOptions
{
    QColor activeColor = QColor(0xFFF4B019); // the mark and the row when checked
    bool markAfterTitle = false; // the mark after the title, not before
    int spacing = 0; // space between mark and title
    int titleSize = 14; // text size of a text title
    // A tap on the checked row clears the choice: `onCleared` runs (when given).
    bool toggleable = false;
    std::function<void()> onCleared {};
};

class RadioListTileSuper : public QWidget
{
    Q_OBJECT
public:
    using Options = RadioListTileSuperOptions;

    RadioListTileSuper(int value, int groupValue, std::function<void(int)> onChanged,
                       QWidget *title, Options options, QWidget *parent = nullptr);
    RadioListTileSuper(int value, int groupValue, std::function<void(int)> onChanged,
                       QWidget *title, QWidget *parent = nullptr);
    // A row whose title is the text `title` (shown as given).
    RadioListTileSuper(int value, int groupValue, std::function<void(int)> onChanged,
                       const QString &title, Options options = Options(),
                       QWidget *parent = nullptr);

    int value() const { return m_value; }
    int groupValue() const { return m_groupValue; }
    bool isChecked() const { return m_value == m_groupValue; }
    void setGroupValue(int groupValue);
    QWidget *titleView() const { return m_title; }
    // The radio mark's box in the row's coordinates.
    QRect markRect() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void tapped();
    void applyTheme();

    int m_value;
    int m_groupValue;
    std::function<void(int)> m_onChanged;
    Options m_options;
    QWidget *m_mark = nullptr;
    QWidget *m_title = nullptr;
    QLabel *m_textTitle = nullptr;
    QColor m_unselected;
    bool m_pressed = false;

    friend class RadioMark;
};
