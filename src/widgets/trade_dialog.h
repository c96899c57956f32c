#pragma once
// A confirmation dialog with "取消" and "确定". "确定" only reports the confirmation: the
// caller closes the dialog in its callback. Shown as a panel inside the window; a tap
// outside does not close it.

#include <QWidget>
#include <functional>

class QLabel;
class RaisedButton;
class CrossButton;

class TradeDialog : public QWidget
{
    Q_OBJECT
public:
    TradeDialog(const QString &title, const QString &content, std::function<void()> onConfirm,
                QWidget *parent = nullptr);

    // Shows a new dialog over the window and returns it (the overlay owns it).
    static TradeDialog *show(const QString &title, const QString &content,
                             std::function<void()> onConfirm);

    QString content() const;
    // Closes the dialog (its close icon and "取消" do this; callers after confirming).
    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    std::function<void()> m_onConfirm;
    QWidget *m_header = nullptr;
    QLabel *m_logo = nullptr;
    QLabel *m_title = nullptr;
    CrossButton *m_close = nullptr;
    QLabel *m_content = nullptr;
    RaisedButton *m_cancel = nullptr;
    RaisedButton *m_ok = nullptr;
    QColor m_background;
};
