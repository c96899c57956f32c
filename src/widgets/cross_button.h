#pragma once
// A pressable close icon: a cross of a given size and colour, centred in its box.

#include <QAbstractButton>

class CrossButton : public QAbstractButton
{
    Q_OBJECT
public:
    CrossButton(int iconSize, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_iconSize;
    QColor m_color;
};
