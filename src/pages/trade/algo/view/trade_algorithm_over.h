#pragma once
// Confirmation to terminate an algorithmic parent order: no new child orders are placed, those
// placed stay. "关闭" and the close icon only close; "确认" runs the callback once and closes.
// Its texts are shown as written in every language.

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class BaseDialogTitleBar;

class TradeAlgorithmOver : public QWidget
{
    Q_OBJECT
public:
    explicit TradeAlgorithmOver(std::function<void()> onConfirm, QWidget *parent = nullptr);

    QString title() const;
    QString text() const;
    // Closes the dialog without confirming.
    void dismiss();

protected:
    // The shared layout with its own title and text.
    TradeAlgorithmOver(const QString &title, const QString &text, std::function<void()> onConfirm,
                       QWidget *parent);
    void paintEvent(QPaintEvent *event) override;

private:
    void build(const QString &title, const QString &text);
    void getTopPart(const QString &title);
    void getCenterPart(const QString &text);
    void getBottomPart();
    void confirm();
    void applyTheme();

    std::function<void()> onConfirm;
    bool m_confirmed = false;
    BaseDialogTitleBar *m_titleBar = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_confirm = nullptr;
    QColor m_background;
};
