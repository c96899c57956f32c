// Gallery pictures of the settings dialog: each tab in both themes and both languages, and the
// main window with the dialog over it after a switch made through the dialog itself (the
// terminal's runtime switch of theme and language).
#include <functional>
#include <memory>

#include "common/tool/theme_utils.h"
#include "gallery.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/setting/button_segment_page.h"
#include "pages/setting/select_language_page.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_display_page.h"
#include "pages/setting/setting_headline_logic.h"
#include "pages/setting/setting_headline_page.h"
#include "pages/setting/theme_set_page.h"
#include "widgets/radio_list_tile_super.h"

namespace {
void waitFor(const std::function<bool()> &done)
{
    for (int i = 0; i < 200 && !done(); ++i)
        gallery::settle();
}
} // namespace

void gallery::renderSettings(const QString &folder)
{
    for (const QString &locale : locales) {
        useLocale(locale);
        for (const auto &[topic, theme] : themes) {
            useTheme(topic);
            for (int index = 0; index < 4; ++index) {
                // One dialog at a time holds the header's controller.
                kit::Registry::instance().clear();
                settle();
                auto dialog = std::make_unique<SettingDialog>();
                dialog->headline()->logic()->changeIndex(index);
                dialog->headline()->logic()->flushUpdates();
                dialog->show();
                settle();
                waitFor([&] {
                    auto *display = qobject_cast<SettingDisplayPage *>(dialog->headline()->body());
                    return !display || (display->languageRow() && display->themeRow());
                });
                dialog->grab().save(QStringLiteral("%1/setting_tab%2_%3_%4.png")
                                        .arg(folder)
                                        .arg(index)
                                        .arg(theme, locale));
                dialog.reset();
            }
            kit::Registry::instance().clear();
            settle();
        }
    }

    // The runtime switch: a dark Chinese window, switched to light and English by taps on the
    // display tab; the window behind the dialog must follow.
    useLocale(locales.first());
    useTheme(2);
    ThemeUtils::setUpdateDelay(0);
    {
        QWidget window;
        window.resize(1200, 760);
        auto *page = new MainPage(&window);
        page->resize(window.size());
        kit::Overlay overlay(&window);
        window.show();
        settle();
        auto *dialog = SettingDialog::show();
        dialog->headline()->logic()->changeIndex(2);
        dialog->headline()->logic()->flushUpdates();
        auto display
            = [&] { return qobject_cast<SettingDisplayPage *>(dialog->headline()->body()); };
        waitFor([&] { return display() && display()->themeRow() && display()->languageRow(); });
        window.grab().save(QStringLiteral("%1/setting_switch_0_before.png").arg(folder));
        display()->themeRow()->option(1)->setGroupValue(1);
        display()->logic()->getThemeSet(1);
        waitFor([] { return false; });
        waitFor([&] { return display() && display()->languageRow(); });
        window.grab().save(QStringLiteral("%1/setting_switch_1_light.png").arg(folder));
        display()->logic()->getLanguageButton(1);
        waitFor([] { return false; });
        window.grab().save(QStringLiteral("%1/setting_switch_2_light_en.png").arg(folder));
        overlay.closeAll();
        settle();
        for (int page : { 0, 1, 2, 3, 5 }) {
            kit::Registry::instance().find<MainLogic>()->switchTap(page);
            waitFor([] { return false; });
            window.grab().save(
                QStringLiteral("%1/setting_switch_3_page%2.png").arg(folder).arg(page));
        }
    }
    kit::Registry::instance().clear();
    ThemeUtils::setUpdateDelay(250);
    useLocale(locales.first());
    useTheme(2);
    settle();
}
