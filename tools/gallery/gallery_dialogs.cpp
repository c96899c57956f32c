// The confirmation dialog and both update dialogs.
#include "dialog/common/common_dialog.h"
#include "dialog/update/update_front_page.h"
#include "gallery.h"
#include "utils/translation/translate.h"

// The dialogs are rebuilt after each useLocale, because tr_ gives its text when it is called. The
// two update dialogs differ only in their first argument, and all three share one sheet per theme
// and locale.
void gallery::renderDialogs(const QString &folder)
{
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            CommonDialog confirm(tr_("账户注销"), tr_("确定要销户吗?"), [] {});
            UpdateFrontPage optional(false, QStringLiteral("V2.1.0"), QStringLiteral("u"));
            UpdateFrontPage forced(true, QStringLiteral("V2.1.0"), QStringLiteral("u"));
            confirm.adjustSize();
            saveSheet({ &confirm, &optional, &forced },
                      QStringLiteral("%1/dialogs_%2_%3.png").arg(folder, theme, locale));
        }
    }
}
