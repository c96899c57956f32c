/*
 * Keeps a code and a child picture of it in step: the first non-empty code creates the picture,
 * later ones reuse it, an empty one deletes it. A left button released inside the box runs the
 * callback, if one was given.
 */
#include "pages/login/qx_login_image_captcha.h"

#include <QMouseEvent>

#include "widgets/zk_check_code.h"

QxLoginImageCaptcha::QxLoginImageCaptcha(std::function<void()> onTap, const QString &code,
                                         QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("loginImageCaptcha"));
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    setCode(code);
}

void QxLoginImageCaptcha::setCode(const QString &code)
{
    m_code = code;
    if (code.isEmpty()) {
        delete m_picture;
        m_picture = nullptr;
        return;
    }
    if (!m_picture) {
        m_picture = new ZkCheckCode(code, 5, kWidth, kHeight, this);
        // The picture covers the whole box and would otherwise take the mouse events meant for it.
        m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_picture->setGeometry(0, 0, kWidth, kHeight);
        m_picture->show();
    } else {
        m_picture->setCode(code);
    }
}

void QxLoginImageCaptcha::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && m_onTap)
        m_onTap();
}
