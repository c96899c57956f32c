#pragma once
// Plain text wrapped to the label's width (at word boundaries, or anywhere in a long word)
// and cut to at most a number of lines, the last one elided.

#include <QWidget>

class LineLimitedLabel : public QWidget
{
    Q_OBJECT
public:
    explicit LineLimitedLabel(int maxLines, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setColor(const QColor &color);
    // Height of one line; the font's height unless set.
    void setLineHeight(int height);
    QColor color() const { return m_color; }
    // The lines shown at the current width.
    QStringList lines() const;
    QStringList linesFor(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_maxLines;
    QString m_text;
    QColor m_color;
    int m_lineHeight = 0;
};
