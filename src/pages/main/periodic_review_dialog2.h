#pragma once
// The periodic review after a rejected update: why it was rejected, "稍后处理" (closes) and
// "重新更新" (closes and opens the update web page).

#include <QColor>
#include <QWidget>

class QLabel;
class RaisedButton;
class BaseDialogTitleBar;

class PeriodicReviewDialog2 : public QWidget
{
    Q_OBJECT
public:
    explicit PeriodicReviewDialog2(const QString &reason, QWidget *parent = nullptr);

    // Shows a new dialog in the window's overlay with its defaults (a tap on the mask closes
    // it) and returns it; the overlay owns it.
    static PeriodicReviewDialog2 *show(const QString &reason);

    QString reason() const { return m_reason; }
    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    QString m_reason;
    BaseDialogTitleBar *m_titleBar = nullptr;
    QLabel *m_message = nullptr;
    RaisedButton *m_later = nullptr;
    RaisedButton *m_again = nullptr;
    QColor m_background;
};
