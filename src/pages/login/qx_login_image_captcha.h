#pragma once
// The captcha box of the login window: the local captcha picture, 58 by 28, empty while there
// is no code; a tap asks for a new code.

#include <QString>
#include <QWidget>
#include <functional>

class ZkCheckCode;

class QxLoginImageCaptcha : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 58;
    static constexpr int kHeight = 28;

    QxLoginImageCaptcha(std::function<void()> onTap, const QString &code,
                        QWidget *parent = nullptr);

    QString code() const { return m_code; }
    void setCode(const QString &code);
    // The picture, or null while the code is empty.
    ZkCheckCode *picture() const { return m_picture; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
    QString m_code;
    ZkCheckCode *m_picture = nullptr;
};
