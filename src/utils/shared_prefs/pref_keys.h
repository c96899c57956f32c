#pragma once
// Every preference key of the terminal, with the default its readers pass, and the value
// rules of the keys whose stored number means a choice.

#include <QString>

namespace PrefKeys {

inline const QString token = QStringLiteral("token");
inline const QString userId = QStringLiteral("userId");
inline const QString mobile = QStringLiteral("mobile");
inline const QString email = QStringLiteral("email");
inline const QString emailLogin = QStringLiteral("emailLogin");
inline const QString loginType = QStringLiteral("loginType");
inline const QString loginAccount = QStringLiteral("loginAccount");
inline const QString loginEmail = QStringLiteral("loginEmail");
inline const QString loginEmailX = QStringLiteral("loginEmailX");
inline const QString rememberAccount = QStringLiteral("rememberAccount");
inline const QString isRunning = QStringLiteral("isRunning");
inline const QString isDelayMarket = QStringLiteral("is_delay_market");
inline const QString language = QStringLiteral("language");
inline const QString homeEnvironment = QStringLiteral("HOME_ENVIRONMENT");
inline const QString topicColor = QStringLiteral("topicColor");

// The kind each key is stored as. A store that keeps values as text (the INI file of the
// preferences) gives them back as text after a restart; they are read back as this kind.
enum class Kind { Text, Integer, Boolean };
Kind kindOf(const QString &key); // Text for a key not listed above

} // namespace PrefKeys

// Typed readers with the defaults of the whole system.
class Prefs
{
public:
    static QString token(); // "" when absent
    static qint64 userId(); // 0 when absent; ids are 64-bit
    static bool emailLogin(); // false
    static int loginType(); // 1: by e-mailed code
    static bool rememberAccount(); // false
    static QString loginEmail(); // ""
    static QString loginAccount(); // ""
    static QString loginEmailX(); // ""
    static bool isRunning(); // false
    static bool isDelayMarket(); // true: delayed quotes
    // 0 production (default and any unknown value), 2 test, 4 development.
    static int homeEnvironment();
    // Only 0 is Chinese; any other stored value is English.
    static bool isEnglish();
    // Only 1 is light; 0 (never chosen) and 2 are dark.
    static bool isLightTheme();
};
