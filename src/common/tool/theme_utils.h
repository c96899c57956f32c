#pragma once
// The light and dark themes: which one the stored choice selects, the theme applied to the
// running application, and the delayed rebuild of every view after a switch.

#include <QColor>
#include <QObject>
#include <QString>

class QWidget;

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

    // Applies the stored choice with its application palette, as the terminal starts.
    static void applyStored();
    // Applies the stored choice, then schedules the rebuild (updateTheme).
    static void changeTheme();
    // After the update delay: rebuilds every view (application palette, `rebuilt()`,
    // `restyleViews()`), then fires EventNight on the global bus. Returns at once.
    static void updateTheme();

    // Delay between a switch and the rebuild; 250 ms unless changed (tests shorten it).
    static void setUpdateDelay(int ms);
    static int updateDelay();

    // The application palette matching a theme's brightness.
    static QPalette paletteFor(const Data &data);

    // Qt's style-sheet style hands a widget under a style sheet the palette it had when it was
    // last polished back each time a style sheet above it (or its own) is set again, so colours
    // set afterwards fall back to the previous theme's. Makes the palettes now set on `root`
    // and on every widget inside it the ones such a re-polish keeps; the colours the style
    // sheets set stay theirs.
    static void keepPalettes(QWidget *root);

signals:
    // Emitted during the forced rebuild; views that cache themed values rebuild them here.
    void rebuilt();
    // Emitted during the forced rebuild after `rebuilt`, with the palettes set so far kept:
    // the views' own re-application of their colours, views before the views inside them
    // (WidgetRefresh), so that a style sheet set again on a view comes before the colours of
    // what it holds.
    void restyleViews();

private:
    ThemeUtils() = default;
    void rebuildNow();

    Mode m_mode = Mode::Dark;
    Data m_data;
    int m_updateDelay = 250;
};
