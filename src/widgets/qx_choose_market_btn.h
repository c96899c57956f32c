#pragma once
// The market tab button: an icon, a title and, for a tab with a drop-down, an arrow, in a box
// of 150 × 32 followed by a 1-pixel divider. A tab with a drop-down reacts only to a tap on
// its arrow; any other tab to a tap anywhere in its box. It keeps no state of its own.

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

class QxChooseMarketBtn : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 32;
    static constexpr int kArrowWidth = 16;
    // The arrow takes taps this far either side of its picture.
    static constexpr int kArrowSlop = 5;

    struct Args
    {
        QString image {};
        QString title {}; // already translated
        QSize size { kWidth, kHeight }; // the button is 150 × 32 whatever is passed
        QColor textColor {};
        QColor selectedTextColor {};
        bool isSelected = false;
        bool hasDropDown = false;
        bool isOpen = false;
        std::function<void()> onTap {};
    };

    explicit QxChooseMarketBtn(Args args, QWidget *parent = nullptr);

    void setArgs(Args args);
    const Args &args() const { return m_args; }
    // The arrow's picture in widget coordinates (empty without a drop-down).
    QRect arrowRect() const;
    static QString arrowImage(bool open);

    // The market tab bar of a quote table page, added to `column`: `count` tabs named
    // "<name>Tab<i>" in a bar named "<name>TabBar", then two 1-px divider lines.
    struct TabStrip
    {
        QList<QxChooseMarketBtn *> tabs;
        QList<QWidget *> lines;
    };
    static TabStrip addTabStrip(QWidget *owner, QVBoxLayout *column, int count,
                                const QString &name);

    QSize sizeHint() const override { return { kWidth + 1, kHeight }; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Args m_args;
};
