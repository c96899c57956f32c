#pragma once
// The light and dark themes: which one the stored choice selects, the theme applied to the
// running application, and the delayed rebuild of every view after a switch.

#include <QColor>
#include <QObject>
#include <QString>

class ThemeUtils : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Light, Dark };
    enum class Brightness { Light, Dark };

    // What a theme sets for the whole interface.
    struct Data
    {
        Brightness brightness = Brightness::Dark;
        QString fontFamily = QStringLiteral("Black");
        QColor unselectedWidgetColor = QColor::fromRgba(0xFF7F8D9Bu);
        bool operator==(const Data &other) const = default;
    };

    static ThemeUtils *instance();

    static Data lightData();
    static Data darkData();

    // True when nothing is stored yet, else true exactly when the applied theme is dark.
    static bool isDark();
    // Light when "topicColor" is 1; dark for every other value.
    static Mode getLocalProfileAboutThemeModel();
    static Data getLocalProfileAboutThemeData();

    // Sets the theme mode and data of the running application (no rebuild).
    static void apply(Mode mode, const Data &data);
    static Mode appliedMode();
    static Data appliedData();

    // Applies the stored choice, then schedules the rebuild (updateTheme).
    static void changeTheme();
    // After the update delay: rebuilds every view (application palette, `rebuilt()`), then
    // fires EventNight on the global bus. Returns at once.
    static void updateTheme();

    // Delay between a switch and the rebuild; 250 ms unless changed (tests shorten it).
    static void setUpdateDelay(int ms);
    static int updateDelay();

    // The application palette matching a theme's brightness.
    static QPalette paletteFor(const Data &data);

signals:
    // Emitted during the forced rebuild; views that cache themed values rebuild them here.
    void rebuilt();

private:
    ThemeUtils() = default;
    void rebuildNow();

    Mode m_mode = Mode::Dark;
    Data m_data;
    int m_updateDelay = 250;
};
