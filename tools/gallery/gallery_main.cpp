// render_gallery: writes the gallery pictures to the folder given (default "gallery").
//   quorvex_gallery [FOLDER]
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <cstdio>

#include "common/color/qx_color_config.h"
#include "common/tool/theme_utils.h"
#include "gallery.h"
#include "kit/registry.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"

namespace gallery {

// Starts the gallery program and supplies the helpers its renderers share. main prepares Qt and
// in-memory settings, creates the output folder and runs the renderers one after another. They
// call back here to choose theme and locale, drain events and save widgets side by side as one
// picture. Theme, locale and registry are shared by the whole process, so a renderer sets the
// first two before building widgets.
void useTheme(int topic)
{
    // Stored first, because the arguments of the apply call below are fetched from the local
    // profile.
    SharedPrefs::set(QStringLiteral("topicColor"), topic);
    ThemeUtils::apply(ThemeUtils::getLocalProfileAboutThemeModel(),
                      ThemeUtils::getLocalProfileAboutThemeData());
}

void useLocale(const QString &locale) { Messages::instance()->setLocale(locale); }

// Handling one event can post more, hence three rounds. Deferred deletes are sent explicitly,
// since processEvents leaves them pending when no event loop is running, and main starts none. It
// does not wait for timers that are not yet due.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool saveSheet(const QList<QWidget *> &widgets, const QString &path)
{
    // Starts with the left margin; every widget then adds its width and a gap of 20. Widgets of
    // 100x50 and 200x80 give a sheet of 360x120, drawn at x = 20 and x = 140.
    int width = 20, height = 0;
    for (QWidget *w : widgets) {
        // Applies the style before the size is read, because polishing can change it.
        w->ensurePolished();
        width += w->width() + 20;
        height = std::max(height, w->height());
    }
    QImage sheet(width, height + 40, QImage::Format_ARGB32);
    sheet.fill(QxColorConfig().color10);
    QPainter painter(&sheet);
    int x = 20;
    for (QWidget *w : widgets) {
        // grab also works on widgets that were not shown, so callers need not open a window.
        painter.drawPixmap(x, 20, w->grab());
        x += w->width() + 20;
    }
    // The painter must let go of the image before it is saved.
    painter.end();
    return sheet.save(path);
}

} // namespace gallery

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so this has to come
    // earlier. A value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QuorvexGallery"));
    QApplication::setApplicationName(QStringLiteral("QuorvexGallery"));
    SharedPrefs::useMemoryStore(); // never the user's own settings
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery");
    // Succeeds when the folder already exists, and creates parent folders as needed.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "render_gallery: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    gallery::renderDialogs(folder);
    gallery::renderWidgets(folder);
    gallery::renderReminders(folder);
    gallery::renderMainWindow(folder);
    gallery::renderMessages(folder);
    gallery::renderOrderEntry(folder);
    gallery::renderOrderForm(folder);
    gallery::renderWatchList(folder);
    gallery::renderSettings(folder);
    gallery::renderOrderList(folder);
    gallery::renderPositions(folder);
    gallery::renderHistory(folder);
    gallery::renderFlow(folder);
    gallery::renderMine(folder);
    gallery::renderQuickOrder(folder);
    gallery::renderAlgorithmOrders(folder);
    gallery::renderFunds(folder);
    gallery::renderBankCards(folder);
    gallery::renderOptions(folder);
    gallery::renderFinanceApply(folder);
    gallery::renderFinanceRecord(folder);
    gallery::renderBankCardForms(folder);
    // Done while the QApplication is still alive, as registered objects may depend on it.
    kit::Registry::instance().clear();
    std::printf("gallery written to %s\n", qPrintable(QDir(folder).absolutePath()));
    return 0;
}
