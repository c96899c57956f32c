#pragma once
// An icon button drawn from a descriptor: the normal or selected image, and their hover
// images under the mouse; the descriptor's title is the tooltip.

#include <QWidget>
#include <functional>

#include "widgets/btn_info.h"

class QxIconButton : public QWidget
{
    Q_OBJECT
public:
    QxIconButton(const BtnInfo &info, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    const BtnInfo &info() const { return m_info; }
    // Rebuilds with a new descriptor: shows its normal (or selected) image.
    void setInfo(const BtnInfo &info);
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    // The image path shown now.
    QString icon() const { return m_icon; }

    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showImage(const QString &path);

    BtnInfo m_info;
    std::function<void()> m_onTap;
    QString m_icon;
    QPixmap m_pixmap;
    bool m_pressed = false;
};
