// The entry reminders and the main window.
#include <memory>

#include "gallery.h"
#include "kit/registry.h"
#include "pages/main/finance_remind_dialog_page.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/periodic_review_dialog.h"
#include "pages/main/periodic_review_dialog2.h"

// Renders the three entry reminders into one picture per theme and locale, and the main window
// into one picture per theme. Both functions build new widgets in each pass and clear the registry
// afterwards, so the next pass does not reuse its controllers.
void gallery::renderReminders(const QString &folder)
{
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            auto finance
                = std::make_unique<FinanceRemindDialogPage>(QStringLiteral("2025-06-30"), 7);
            PeriodicReviewDialog review([] {});
            PeriodicReviewDialog2 rejected(QStringLiteral("证件已过期"));
            settle();
            // The dialogs are of different classes, so the casts give the braced list one element
            // type.
            for (QWidget *w :
                 { static_cast<QWidget *>(finance.get()), static_cast<QWidget *>(&review),
                   static_cast<QWidget *>(&rejected) })
                w->adjustSize();
            saveSheet({ finance.get(), &review, &rejected },
                      QStringLiteral("%1/reminders_%2_%3.png").arg(folder, theme, locale));
            finance.reset();
            kit::Registry::instance().clear();
            settle();
        }
    }
}

// Uses the first locale alone, which is why the file name carries just the theme. The inner block
// destroys the page before the registry is cleared.
void gallery::renderMainWindow(const QString &folder)
{
    useLocale(locales.first());
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        {
            MainPage page;
            page.resize(1200, 760);
            page.show();
            page.logic()->switchTap(1);
            settle();
            page.grab().save(QStringLiteral("%1/main_%2.png").arg(folder, theme));
        }
        kit::Registry::instance().clear();
        settle();
    }
}
