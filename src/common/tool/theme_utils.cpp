/*
 * Keeps the applied theme and carries a change of theme to the widgets. changeTheme() copies the
 * stored choice into the singleton; a timer then runs rebuildNow(), which sets the application
 * palette, emits two signals for the views and fires EventNight. applyStored() takes over the same
 * choice without delay or signals. After each signal, palettes are re-recorded so that colours set
 * by code survive style-sheet changes. Palettes must be built after apply(), because colour lookup
 * asks isDark().
 */
#include "common/tool/theme_utils.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include "common/color/qx_color_config.h"
#include "common/color/tool_tip_style.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/sp_util.h"

ThemeUtils *ThemeUtils::instance()
{
    static ThemeUtils *utils = new ThemeUtils();
    return utils;
}

ThemeUtils::Data ThemeUtils::lightData()
{
    Data data;
    data.brightness = Brightness::Light;
    return data;
}

ThemeUtils::Data ThemeUtils::darkData()
{
    Data data;
    data.brightness = Brightness::Dark;
    return data;
}

bool ThemeUtils::isDark()
{
    // A stored 0 means dark even before apply(); otherwise the applied data decides. When the
    // stored value goes from 1 to 0 this turns true at once, but from 0 to 1 it stays true until
    // apply() replaces the dark data.
    if (SPUtil::instance().get() == 0)
        return true;
    return instance()->m_data.brightness == Brightness::Dark;
}

ThemeUtils::Mode ThemeUtils::getLocalProfileAboutThemeModel()
{
    // Only 1 selects light and any other stored value dark; the data getter below uses the same
    // test, so mode and data agree.
    return SPUtil::instance().get() == 1 ? Mode::Light : Mode::Dark;
}

ThemeUtils::Data ThemeUtils::getLocalProfileAboutThemeData()
{
    return SPUtil::instance().get() == 1 ? lightData() : darkData();
}

void ThemeUtils::apply(Mode mode, const Data &data)
{
    instance()->m_mode = mode;
    instance()->m_data = data;
}

ThemeUtils::Mode ThemeUtils::appliedMode() { return instance()->m_mode; }

ThemeUtils::Data ThemeUtils::appliedData() { return instance()->m_data; }

void ThemeUtils::applyStored()
{
    apply(getLocalProfileAboutThemeModel(), getLocalProfileAboutThemeData());
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::setPalette(paletteFor(appliedData()));
        ToolTipStyle::install();
    }
}

void ThemeUtils::changeTheme()
{
    apply(getLocalProfileAboutThemeModel(), getLocalProfileAboutThemeData());
    updateTheme();
}

void ThemeUtils::updateTheme()
{
    ThemeUtils *self = instance();
    // Each call schedules its own rebuild, which reads the data in force when it fires: two quick
    // changes rebuild twice, both with the later theme. Even a delay of 0 waits for the event
    // loop.
    QTimer::singleShot(self->m_updateDelay, self, [self] { self->rebuildNow(); });
}

void ThemeUtils::rebuildNow()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::setPalette(paletteFor(m_data));
        // install() adds its event filter just once, so calling it again only renews the tooltip
        // palette.
        ToolTipStyle::install();
        const auto keepAll = [] {
            for (QWidget *top : QApplication::topLevelWidgets())
                keepPalettes(top);
        };
        emit rebuilt();
        // What was coloured so far survives the style sheets the views set again next; what
        // the views colour then survives later ones.
        keepAll();
        emit restyleViews();
        keepAll();
        for (QWidget *top : QApplication::topLevelWidgets())
            top->update();
    } else {
        // Without a QApplication there are no widgets to colour, but listeners still get both
        // signals.
        emit rebuilt();
        emit restyleViews();
    }
    eventbus().fire(EventNight {});
}

void ThemeUtils::setUpdateDelay(int ms) { instance()->m_updateDelay = ms; }

int ThemeUtils::updateDelay() { return instance()->m_updateDelay; }

QPalette ThemeUtils::paletteFor(const Data &data)
{
    // Takes its colours from the table isDark() selects, not from data, which supplies Mid alone.
    const QxColorConfig colors;
    QPalette palette;
    palette.setColor(QPalette::Window, colors.color01);
    palette.setColor(QPalette::Base, colors.color01);
    palette.setColor(QPalette::AlternateBase, colors.color03);
    palette.setColor(QPalette::Button, colors.color07);
    palette.setColor(QPalette::WindowText, colors.color02);
    palette.setColor(QPalette::Text, colors.color02);
    palette.setColor(QPalette::ButtonText, colors.color02);
    palette.setColor(QPalette::PlaceholderText, colors.color44);
    palette.setColor(QPalette::Highlight, colors.color42);
    // Rich text takes its link colour from here when it is parsed; the default blue cannot be
    // read on the dark panels.
    palette.setColor(QPalette::Link, colors.color43);
    palette.setColor(QPalette::LinkVisited, colors.color43);
    palette.setColor(QPalette::Mid, data.unselectedWidgetColor);
    // setColor() without a group writes all three groups, so the disabled colours must follow the
    // general Text and WindowText or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, colors.color06);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colors.color06);
    ToolTipStyle::applyTo(palette);
    return palette;
}

namespace {

// Re-polishes `widget` so that Qt's style-sheet style keeps its present palette: the palette
// that style gives back on a re-polish is the one it saw at the last polish.
void keepThemePaletteOf(QWidget *widget)
{
    QStyle *style = widget->style();
    // Taken before the first unpolish, while it still holds the colours set by code along with
    // those the sheet lent.
    const QPalette current = widget->palette();
    style->unpolish(widget);
    const QPalette own = widget->palette(); // as last polished, without the sheet's colours
    style->polish(widget);
    const QPalette sheet = widget->palette(); // with the sheet's colours
    style->unpolish(widget);
    QPalette kept = own;
    constexpr QPalette::ColorGroup kThemeKeptGroups[]
        = { QPalette::Active, QPalette::Inactive, QPalette::Disabled };
    for (QPalette::ColorGroup group : kThemeKeptGroups) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = QPalette::ColorRole(r);
            // True where the sheet supplies the brush. If own and sheet both have black text and
            // current has red, code set the red and it is kept. If own has black and sheet blue,
            // the blue stays out of kept, or it would outlive the sheet.
            const bool bySheet = sheet.isBrushSet(group, role)
                && (!own.isBrushSet(group, role)
                    || sheet.brush(group, role) != own.brush(group, role));
            // A role that current leaves unset stays as own has it, so an inherited brush is not
            // turned into a fixed one.
            if (current.isBrushSet(group, role) && !bySheet)
                kept.setBrush(group, role, current.brush(group, role));
        }
    }
    // Set while the widget is unpolished, so the polish that follows records this palette as the
    // one to give back.
    widget->setPalette(kept);
    style->polish(widget);
}

} // namespace

void ThemeUtils::keepPalettes(QWidget *root)
{
    if (!root)
        return;
    // findChildren() returns descendants at every depth but not root itself.
    QList<QWidget *> widgets { root };
    widgets += root->findChildren<QWidget *>();
    for (QWidget *widget : std::as_const(widgets)) {
        // Only widgets the style-sheet style has polished carry a palette it would give back.
        if (widget->testAttribute(Qt::WA_StyleSheet))
            keepThemePaletteOf(widget);
    }
}
