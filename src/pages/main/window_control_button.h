#pragma once
// A minimise, maximise/restore or close button of the frameless window's own title bar.

#include <QAbstractButton>
#include <QColor>

class WindowControlButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Kind { Minimise, Maximise, Close };

    struct Colors
    {
        QColor background, backgroundHover, backgroundPressed;
        QColor icon, iconHover, iconPressed;
    };
    // Minimise and maximise/restore.
    static const Colors &buttonColors();
    // Close, in both title bars.
    static const Colors &closeButtonColors();

    WindowControlButton(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    QSize sizeHint() const override { return QSize(46, 38); }
    // The colours the button paints with now (tests).
    QColor currentBackground() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Kind m_kind;
    bool m_hovered = false;
};
