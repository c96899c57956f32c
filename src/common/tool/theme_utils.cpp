#include "common/tool/theme_utils.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include "common/color/qx_color_config.h"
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
    if (SPUtil::instance().get() == 0)
        return true;
    return instance()->m_data.brightness == Brightness::Dark;
}

ThemeUtils::Mode ThemeUtils::getLocalProfileAboutThemeModel()
{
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

void ThemeUtils::changeTheme()
{
    apply(getLocalProfileAboutThemeModel(), getLocalProfileAboutThemeData());
    updateTheme();
}

void ThemeUtils::updateTheme()
{
    ThemeUtils *self = instance();
    QTimer::singleShot(self->m_updateDelay, self, [self] { self->rebuildNow(); });
}

void ThemeUtils::rebuildNow()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::setPalette(paletteFor(m_data));
        emit rebuilt();
        for (QWidget *top : QApplication::topLevelWidgets())
            top->update();
    } else {
        emit rebuilt();
    }
    eventbus().fire(EventNight {});
}

void ThemeUtils::setUpdateDelay(int ms) { instance()->m_updateDelay = ms; }

int ThemeUtils::updateDelay() { return instance()->m_updateDelay; }

QPalette ThemeUtils::paletteFor(const Data &data)
{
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
    palette.setColor(QPalette::Mid, data.unselectedWidgetColor);
    palette.setColor(QPalette::Disabled, QPalette::Text, colors.color06);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colors.color06);
    return palette;
}
