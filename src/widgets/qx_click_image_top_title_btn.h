#pragma once
// A clickable column of an image, a gap and a title centred under it in a fixed-width box. The
// image keeps to the top of the box, so that buttons side by side show their images on one line
// whether their titles take one line or two.

#include <QWidget>
#include <functional>

// Optional parameters of QxClickImageTopTitleBtn, with their defaults.
struct QxClickImageTopTitleBtnOptions
{
    int gap = 5;
    int textSize = 12;
    QColor titleColor = QColor(0xFF555555);
    int width = 73;
    int imageWidth = 0; // 0 keeps the image's own size
};

class QxClickImageTopTitleBtn : public QWidget
{
    Q_OBJECT
public:
    using Options = QxClickImageTopTitleBtnOptions;

    QxClickImageTopTitleBtn(const QString &image, const QString &title,
                            std::function<void()> onTap = {}, Options options = Options(),
                            QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QSize sizeHint() const override;
    // Where the image is drawn, in the button's coordinates.
    QRectF imageRect() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont titleFont() const;

    QPixmap m_pixmap;
    QString m_title;
    std::function<void()> m_onTap;
    Options m_options;
    bool m_pressed = false;
};
