#pragma once
// The periodic information review asked for on entry: the user's data are due for their
// periodic confirmation. "稍后处理" closes, "查看更新" opens the update web page, "一键更新"
// runs the caller's one-click update and leaves closing to it.

#include <QColor>
#include <QWidget>
#include <functional>

class QLabel;
class RaisedButton;
class BaseDialogTitleBar;

class PeriodicReviewDialog : public QWidget
{
    Q_OBJECT
public:
    explicit PeriodicReviewDialog(std::function<void()> onUpdate, QWidget *parent = nullptr);

    // Shows a new dialog in the window's overlay with its defaults (a tap on the mask closes
    // it) and returns it; the overlay owns it. The caller closes it with dismiss() once its
    // one-click update succeeded.
    static PeriodicReviewDialog *show(std::function<void()> onUpdate);

    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    std::function<void()> m_onUpdate;
    BaseDialogTitleBar *m_titleBar = nullptr;
    QLabel *m_message = nullptr;
    RaisedButton *m_later = nullptr;
    RaisedButton *m_view = nullptr;
    RaisedButton *m_update = nullptr;
    QColor m_background;
};
