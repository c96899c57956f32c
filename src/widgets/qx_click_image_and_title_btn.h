#pragma once
// A clickable box holding an image, a gap and a title in a row, centred; at least a given
// size. A tap anywhere in the box runs the callback.

#include <QWidget>
#include <functional>
#include <optional>

// Optional parameters of QxClickImageAndTitleBtn, with their defaults.
struct QxClickImageAndTitleBtnOptions
{
    int gap = 6;
    int textSize = 14;
    std::optional<int> imageWidth; // drawn width of the image; none keeps its own
};

class QxClickImageAndTitleBtn : public QWidget
{
    Q_OBJECT
public:
    using Options = QxClickImageAndTitleBtnOptions;

    QxClickImageAndTitleBtn(const QString &image, const QSize &minSize, const QString &title,
                            const QColor &titleColor, std::function<void()> onTap = {},
                            Options options = Options(), QWidget *parent = nullptr);

    QString image() const { return m_image; }
    QString title() const { return m_title; }
    QColor titleColor() const { return m_titleColor; }
    void setImage(const QString &image);
    void setTitle(const QString &title);
    void setTitleColor(const QColor &color);
    void setOnTap(std::function<void()> onTap);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont titleFont() const;
    QSizeF contentSize() const;

    QString m_image;
    QPixmap m_pixmap;
    QSize m_minSize;
    QString m_title;
    QColor m_titleColor;
    std::function<void()> m_onTap;
    Options m_options;
    bool m_pressed = false;
};
