#pragma once
// The picture gallery: renders dialogs, widgets and screens in both themes and both
// languages to PNG files, for a look by eye. A tool, not a test: it checks nothing.

#include <QList>
#include <QString>

#include "pages/main/main_logic.h"

class QWidget;

namespace gallery {

// Stores the theme (topicColor 2 dark, 1 light) and applies it, as the settings do.
void useTheme(int topic);
// The theme of each pass and its file-name tag.
inline const QList<QPair<int, QString>> themes
    = { { 2, QStringLiteral("dark") }, { 1, QStringLiteral("light") } };
inline const QList<QString> locales = { QStringLiteral("zh_CN"), QStringLiteral("en_US") };
void useLocale(const QString &locale);
// Lets deferred work (bus deliveries, redraws, deleteLater) run.
void settle();
// The widgets side by side on the theme's background, saved as `path`.
bool saveSheet(const QList<QWidget *> &widgets, const QString &path);

void renderDialogs(const QString &folder);
void renderWidgets(const QString &folder);
void renderReminders(const QString &folder);
void renderMainWindow(const QString &folder);
void renderMessages(const QString &folder);
void renderOrderEntry(const QString &folder);
void renderOrderForm(const QString &folder);
void renderWatchList(const QString &folder);
void renderSettings(const QString &folder);
void renderOrderList(const QString &folder);
void renderPositions(const QString &folder);
void renderHistory(const QString &folder);
void renderFlow(const QString &folder);
void renderMine(const QString &folder);
void renderQuickOrder(const QString &folder);
void renderAlgorithmOrders(const QString &folder);
void renderFunds(const QString &folder);
void renderBankCards(const QString &folder);
void renderOptions(const QString &folder);
void renderFinanceApply(const QString &folder);
void renderFinanceRecord(const QString &folder);
void renderBankCardForms(const QString &folder);

// The main window's controller without its start-up loads, for pages drawn alone.
struct QuietMain : MainLogic
{
    void onInit() override { }
};

} // namespace gallery
