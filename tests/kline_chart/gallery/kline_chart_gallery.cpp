// Renders the K-line chart in both themes and both languages, with the cross-hair and each
// indicator, to PNG files for a visual check: kline_chart_gallery <folder>.
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QCursor>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "common/color/qx_color_config.h"
#include "common/tool/theme_utils.h"
#include "kline_chart/zk_data_util.h"
#include "kline_chart/zk_kline_chart.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"

namespace {

// Builds the same 240 bars on each run, so two renderings can be compared by eye. Each bar opens
// at the previous close, and the close follows two sine waves plus a small repeating step, kept at
// 1.0 or above.
std::shared_ptr<KLineChartParamInfo> demoBars(int selectedType)
{
    auto info = std::make_shared<KLineChartParamInfo>();
    const QDateTime first(QDate(2024, 1, 2), QTime(16, 0));
    double close = 12.4;
    for (int i = 0; i < 240; ++i) {
        KLineInfo bar;
        bar.open = close;
        close = std::max(1.0,
                         close + std::sin(i * 0.41) * 0.18 + std::sin(i * 0.05) * 0.06
                             + ((i * 37) % 11 - 5) * 0.01);
        // Taking the open over exactly gives a bar with open = close. The rounding below keeps
        // them equal, because the open was already rounded to three decimals.
        if (i == 200)
            close = bar.open; // an unchanged bar
        close = std::round(close * 1000) / 1000;
        bar.close = close;
        // The high lies 0.05 to 0.13 above the body and the low 0.04 to 0.08 below it, so each
        // candle has both wicks.
        bar.high = std::max(bar.open, bar.close) + 0.05 + (i % 5) * 0.02;
        bar.low = std::min(bar.open, bar.close) - 0.04 - (i % 3) * 0.02;
        // A repeatable scatter between 80,000 and 979,999; bar 0 gets 80,000 and bar 1 gets
        // 415,761. The product needs 64 bits.
        bar.volume = 80000 + (qint64(i) * 2654435761LL) % 900000;
        // Type 6 steps one day per bar, the other types five minutes.
        bar.time = selectedType == 6 ? first.addDays(i).toMSecsSinceEpoch()
                                     : first.addSecs(300LL * i).toMSecsSinceEpoch();
        info->kLineList.append(bar);
    }
    // Has to follow the loop: it works on the finished list and fills in the indicator values of
    // the bars.
    ZkDataUtil::calculate(info->kLineList);
    info->decimals = 3;
    info->selectedType = selectedType;
    return info;
}

void hover(QWidget *pane, double x)
{
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack.
    QEnterEvent event(QPointF(x, 60), QPointF(x, 60), QPointF(x, 60));
    QApplication::sendEvent(pane, &event);
}

void tap(QWidget *pane)
{
    const QPointF at(300, 40);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The last button argument is the state after the event: the left button is held after the
    // press, and none is held after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pane, &press);
    QApplication::sendEvent(pane, &release);
}

void wheel(QWidget *pane, int dy)
{
    // 120 in the angle delta is one notch of an ordinary wheel; a positive dy zooms in, a negative
    // one out.
    const QPointF at(300, 40);
    QWheelEvent event(at, at, QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &event);
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so this must come first. A
    // platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SharedPrefs::useMemoryStore();
    // The pointer stays off the windows; the cross-hair comes from the events sent below.
    QCursor::setPos(-1000, -1000);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    for (int topic : { 2, 1 }) {
        SharedPrefs::set(QStringLiteral("topicColor"), topic);
        ThemeUtils::apply(ThemeUtils::getLocalProfileAboutThemeModel(),
                          ThemeUtils::getLocalProfileAboutThemeData());
        for (const char *locale : { "zh_CN", "en_US" }) {
            Messages::instance()->setLocale(QString::fromLatin1(locale));
            // Four charts side by side: one per indicator, cross-hair at different places;
            // the first two on intraday bars, the last two on daily bars zoomed in and out.
            const int width = 900, height = 620;
            // 1,830 by 1,270 px: two charts each way with 10 px around and between them. Chart 3
            // lands at (920, 640).
            QImage sheet(2 * width + 30, 2 * height + 30, QImage::Format_ARGB32);
            // A new QImage holds undefined pixels, and the gaps between the charts are not painted
            // later. The colour is read here, after the theme was applied.
            sheet.fill(QxColorConfig().color01);
            QPainter painter(&sheet);
            for (int n = 0; n < 4; ++n) {
                QWidget host;
                host.resize(width, height);
                QPalette palette = host.palette();
                palette.setColor(QPalette::Window, QxColorConfig().color01);
                host.setPalette(palette);
                host.setAutoFillBackground(true);
                // The host owns the chart and deletes it at the end of each round.
                auto *chart
                    = new ZkKLineChart(demoBars(n < 2 ? 2 : 6), ZkKLineChart::Options(), &host);
                chart->setGeometry(0, 0, width, height);
                host.show();
                // Each tap moves on by one indicator, so chart n shows the one n places after the
                // first.
                for (int t = 0; t < n; ++t)
                    tap(chart->indexPane());
                // The daily charts zoomed in (BOLL) and out (RSI).
                for (int step = 0; n >= 2 && step < 12; ++step)
                    wheel(chart->candlePane(), n == 2 ? 120 : -120);
                // Handles the events still pending from show() and the zoom before the cross-hair
                // is placed.
                QApplication::processEvents();
                QWidget *panes[] = { chart->candlePane(), chart->volumePane(), chart->candlePane(),
                                     chart->indexPane() };
                const double xs[] = { 260, 700, 600, 300 };
                // Comes last before grab(), which paints the host at once with the cross-hair in
                // it.
                hover(panes[n], xs[n]);
                painter.drawPixmap(10 + (n % 2) * (width + 10), 10 + (n / 2) * (height + 10),
                                   host.grab());
            }
            painter.end();
            // The three values are filled in together, so a "%1" inside the folder name is not
            // replaced again. One name is kline_light_en_US.png.
            const QString name = QStringLiteral("%1/kline_%2_%3.png")
                                     .arg(folder, topic == 1 ? "light" : "dark", locale);
            sheet.save(name);
        }
    }
    return 0;
}
