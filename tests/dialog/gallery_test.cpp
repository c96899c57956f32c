// Renders the dialogs in both themes and both languages to PNG files for a visual check.
// Runs only when QUORVEX_GALLERY_DIR names a folder.
#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

#include "common/color/qx_color_config.h"
#include "common/tool/theme_utils.h"
#include "dialog/common/common_dialog.h"
#include "dialog/update/update_front_page.h"
#include "test_support.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"

// Two topics times two locales give four sheets, each showing the same three dialogs side by side.
TEST(DialogGallery, RendersBothThemesAndLanguages)
{
    const QString folder = qEnvironmentVariable("QUORVEX_GALLERY_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QUORVEX_GALLERY_DIR not set";
    QDir().mkpath(folder);
    for (int topic : { 2, 1 }) {
        SharedPrefs::set(QStringLiteral("topicColor"), topic);
        ThemeUtils::apply(ThemeUtils::getLocalProfileAboutThemeModel(),
                          ThemeUtils::getLocalProfileAboutThemeData());
        for (const char *locale : { "zh_CN", "en_US" }) {
            Messages::instance()->setLocale(QString::fromLatin1(locale));
            // The dialogs are built anew inside the inner loop, after theme and locale are set,
            // because tr_ picks its text at the moment it is called.
            CommonDialog confirm(tr_("账户注销"), tr_("确定要销户吗?"), [] {});
            UpdateFrontPage optional(false, QStringLiteral("V2.1.0"), QStringLiteral("u"));
            UpdateFrontPage forced(true, QStringLiteral("V2.1.0"), QStringLiteral("u"));
            confirm.adjustSize();
            const QList<QWidget *> widgets { &confirm, &optional, &forced };
            // Each dialog adds its width plus a 20 pixel gap to the starting 40. Widths of 300,
            // 350 and 350 give a sheet of 1100, with the dialogs drawn at x = 20, 340 and 710.
            int width = 40, height = 0;
            for (QWidget *w : widgets) {
                // Polishing applies the style first, so that the sizes read next already reflect
                // it.
                w->ensurePolished();
                width += w->width() + 20;
                height = std::max(height, w->height());
            }
            QImage sheet(width, height + 40, QImage::Format_ARGB32);
            sheet.fill(QxColorConfig().color10);
            QPainter painter(&sheet);
            int x = 20;
            for (QWidget *w : widgets) {
                painter.drawPixmap(x, 20, w->grab());
                x += w->width() + 20;
            }
            // The painter is still in scope here, so it is ended by hand to finish drawing before
            // the image is saved.
            painter.end();
            const QString name = QStringLiteral("%1/dialogs_%2_%3.png")
                                     .arg(folder, topic == 1 ? "light" : "dark", locale);
            EXPECT_TRUE(sheet.save(name));
        }
    }
    // The topic and the locale are shared by the whole process, so both are set back for the tests
    // that run after this one.
    SharedPrefs::set(QStringLiteral("topicColor"), 0);
    Messages::instance()->setLocale(QStringLiteral("zh_CN"));
}
