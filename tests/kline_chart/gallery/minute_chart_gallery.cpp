// Renders the minute chart for an A-share, a Hong Kong and a US night-session day in both themes
// and both languages, with the cross-hair, to PNG files for a visual check:
// minute_chart_gallery <folder>.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <ctime>

#include "common/color/qx_color_config.h"
#include "common/tool/theme_utils.h"
#include "kline_chart/zk_chart_pane.h"
#include "kline_chart/zk_minute_line_chart.h"
#include "minute_test_points.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"

namespace {

struct Sample
{
    const char *tradeTime;
    int points; // traded so far
    double preClose;
    bool tradePage;
    int pane; // where the pointer is: 0 price, 1 volume, 2 RSI
    double pointerX;
};

void hover(QWidget *pane, double x)
{
    QEnterEvent event(QPointF(x, 40), QPointF(x, 40), QPointF(x, 40));
    QApplication::sendEvent(pane, &event);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SharedPrefs::useMemoryStore();
    // The sample days are Hong Kong wall-clock times.
    qputenv("TZ", "HKT-8");
    tzset();
    QCursor::setPos(-1000, -1000);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    const Sample samples[] = {
        // A shares, traded to 14:10, pointer in the afternoon over the price pane.
        { "09:30-11:30|13:00-15:00", 192, 10.2, false, 0, 700 },
        // Hong Kong, the whole day, pointer over the volume pane just after the break.
        { "09:30-12:00|13:00-16:00", 332, 10.0, false, 1, 470 },
        // US night session traded to 01:30, trade-page sizes, pointer over the RSI pane.
        { "21:30-23:59|00:00-04:00", 240, 9.8, true, 2, 380 },
    };
    for (int topic : { 2, 1 }) {
        SharedPrefs::set(QStringLiteral("topicColor"), topic);
        ThemeUtils::apply(ThemeUtils::getLocalProfileAboutThemeModel(),
                          ThemeUtils::getLocalProfileAboutThemeData());
        for (const char *locale : { "zh_CN", "en_US" }) {
            Messages::instance()->setLocale(QString::fromLatin1(locale));
            const int width = 1000, height = 620;
            QImage sheet(width + 20, 3 * (height + 10) + 10, QImage::Format_ARGB32);
            const QColor background = QxColorConfig().color01;
            sheet.fill(background);
            QPainter painter(&sheet);
            for (int n = 0; n < 3; ++n) {
                const Sample &s = samples[n];
                const QString tradeTime = QString::fromLatin1(s.tradeTime);
                auto info
                    = minutetest::param(minutetest::fullDay(tradeTime, s.points, s.preClose + 0.1),
                                        tradeTime, s.preClose, n == 2 ? 3 : 2);
                QWidget host;
                host.resize(width, height);
                QPalette palette = host.palette();
                palette.setColor(QPalette::Window, background);
                host.setPalette(palette);
                host.setAutoFillBackground(true);
                ZkMinuteLineChart::Options options;
                if (s.tradePage) {
                    options.volHeight = 80;
                    options.rsiHeight = 100;
                    options.marginRatio = 0.13;
                    options.isShowChange = false;
                }
                auto *chart = new ZkMinuteLineChart(info, options, &host);
                chart->setGeometry(0, 0, width, height);
                host.show();
                QApplication::processEvents();
                QWidget *panes[] = { chart->pricePane(), chart->volumePane(), chart->rsiPane() };
                hover(panes[s.pane], s.pointerX);
                painter.drawPixmap(10, 10 + n * (height + 10), host.grab());
            }
            painter.end();
            sheet.save(QStringLiteral("%1/minute_%2_%3.png")
                           .arg(folder, topic == 1 ? "light" : "dark", locale));
        }
    }
    return 0;
}
