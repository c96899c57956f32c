#pragma once
// A framed value box of the financing forms (26 high, corner radius 2, 1-px border): its text,
// a hint in the hint colour while the text is empty, and an optional down arrow; a click runs
// the box's action.

#include <QWidget>
#include <functional>

class QLabel;

class FinanceBox : public QWidget
{
    Q_OBJECT
public:
    FinanceBox(int width, std::function<void()> onClick, QWidget *parent = nullptr);

    // Shows `text`, or `hint` in the hint colour while `text` is empty.
    void setValue(const QString &text, const QString &hint = QString());
    void setArrow(bool shown);
    void setBoxWidth(int width) { setFixedWidth(width); }
    QString text() const;
    bool showsHint() const { return m_hint; }
    bool arrowShown() const { return m_arrow; }
    void applyTheme();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onClick;
    QLabel *m_text = nullptr;
    bool m_arrow = false;
    bool m_hint = false;
};
