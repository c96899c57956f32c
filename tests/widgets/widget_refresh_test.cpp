// A theme switch through the views' refreshers when style sheets are set again on the way:
// Qt's style-sheet style hands a widget the palette it had at its last polish whenever a style
// sheet above it is set again, so a view that sets its sheet on each switch must not undo the
// colours of the views inside it, now or at a later re-polish.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "test_support.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "widgets/widget_refresh.h"
#include "widgets_test_support.h"
#include "theme_support.h"

namespace {

class WidgetRefreshTest : public ::testing::Test
{
protected:
    void SetUp() override { ThemeUtils::setUpdateDelay(1); }
    void TearDown() override
    {
        SharedPrefs::set(PrefKeys::topicColor, 0);
        ThemeUtils::applyStored();
        ThemeUtils::setUpdateDelay(250);
    }
    static void switchTo(bool light) { EXPECT_TRUE(testsupport::switchThemeLive(light)); }
};

TEST_F(WidgetRefreshTest, ASheetSetAgainAboveAViewKeepsTheViewsNewColours)
{
    SharedPrefs::set(PrefKeys::topicColor, 2);
    ThemeUtils::applyStored();
    QWidget outer;
    outer.setObjectName(QStringLiteral("outer"));
    auto *column = new QVBoxLayout(&outer);
    // The inner view is made (and so refreshed) first, as a page's parts are.
    auto *inner = new QLabel(QStringLiteral("inner"), &outer);
    inner->setAutoFillBackground(true);
    WidgetRefresh::attach(inner, [inner] {
        QPalette palette = inner->palette();
        palette.setColor(QPalette::Window, QxColorConfig().color01);
        palette.setColor(QPalette::WindowText, QxColorConfig().color33);
        inner->setPalette(palette);
    });
    // A label coloured by a sheet rule alone keeps following the rule.
    auto *ruled = new QLabel(QStringLiteral("ruled"), &outer);
    ruled->setObjectName(QStringLiteral("ruled"));
    column->addWidget(inner);
    column->addWidget(ruled);
    WidgetRefresh::attach(&outer, [&outer] {
        const QxColorConfig colors;
        outer.setStyleSheet(QStringLiteral("#outer{background:%1;} #ruled{color:%2;}")
                                .arg(colors.color01.name(), colors.color43.name()));
    });
    outer.show();
    testsupport::drainEvents();

    for (const bool light : { true, false }) {
        SCOPED_TRACE(light ? "to light" : "to dark");
        switchTo(light);
        const QxColorConfig colors;
        EXPECT_EQ(inner->palette().color(QPalette::Window), colors.color01);
        EXPECT_EQ(inner->palette().color(QPalette::WindowText), colors.color33);
        EXPECT_EQ(ruled->palette().color(QPalette::WindowText), colors.color43);
        // A later re-polish (a language change sets the sheet again) keeps them.
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&outer, &change);
        EXPECT_EQ(inner->palette().color(QPalette::Window), colors.color01);
        EXPECT_EQ(ruled->palette().color(QPalette::WindowText), colors.color43);
        // The rule's colour is the sheet's, not the label's own: without the rule it goes.
        outer.setStyleSheet(QStringLiteral("#outer{background:%1;}").arg(colors.color01.name()));
        EXPECT_EQ(ruled->palette().color(QPalette::WindowText),
                  QApplication::palette().color(QPalette::WindowText));
        QApplication::sendEvent(&outer, &change);
    }
}

} // namespace
