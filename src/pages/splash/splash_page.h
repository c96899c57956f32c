#pragma once
// View of the splash screen: the background picture with the start-up progress bar along the
// bottom edge. After a stall it shows what failed and a retry button.

#include <QPixmap>
#include <QWidget>

#include "kit/registry.h"
#include "pages/splash/splash_logic.h"

class QLabel;
class QPushButton;

class SplashPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTrackHeight = 4;
    static constexpr QRgb kBarColor = 0xFFF2BE49;

    explicit SplashPage(QWidget *parent = nullptr);

    SplashLogic *logic() const { return m_logic.get(); }

    // Where the background picture shows the logo in a box of `size`: the failure panel stays
    // clear of it.
    static QRect logoArea(const QSize &size);

    // Width of the progress bar for `progress` percent of a track `trackWidth` wide.
    static int barWidth(int progress, int trackWidth) { return progress * trackWidth / 100; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void placeFailurePanel();

    kit::Registered<SplashLogic> m_logic { this };
    QPixmap m_background;
    QWidget *m_failurePanel = nullptr;
    QLabel *m_failureText = nullptr;
    QPushButton *m_retry = nullptr;
};
