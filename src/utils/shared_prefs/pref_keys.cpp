/*
 * Gives typed access to single preferences: each reader asks SharedPrefs for one key and supplies
 * the default for a missing or unreadable value. In the other direction, the store calls kindOf()
 * while loading, to turn values that came back as text into numbers or flags.
 */
#include "utils/shared_prefs/pref_keys.h"

#include <QHash>

#include "utils/shared_prefs/shared_prefs.h"

QString Prefs::token() { return SharedPrefs::getString(PrefKeys::token, QString()); }

PrefKeys::Kind PrefKeys::kindOf(const QString &key)
{
    // A new key holding a number or a flag belongs in this list; otherwise it counts as Text and a
    // value loaded as text stays text.
    static const QHash<QString, Kind> kinds {
        { userId, Kind::Integer },          { loginType, Kind::Integer },
        { language, Kind::Integer },        { topicColor, Kind::Integer },
        { homeEnvironment, Kind::Integer }, { emailLogin, Kind::Boolean },
        { rememberAccount, Kind::Boolean }, { isRunning, Kind::Boolean },
        { isDelayMarket, Kind::Boolean },
    };
    return kinds.value(key, Kind::Text);
}

qint64 Prefs::userId() { return SharedPrefs::getInt64(PrefKeys::userId, 0); }

bool Prefs::emailLogin() { return SharedPrefs::getBool(PrefKeys::emailLogin, false); }

int Prefs::loginType() { return SharedPrefs::getInt(PrefKeys::loginType, 1); }

bool Prefs::rememberAccount() { return SharedPrefs::getBool(PrefKeys::rememberAccount, false); }

QString Prefs::loginEmail() { return SharedPrefs::getString(PrefKeys::loginEmail, QString()); }

QString Prefs::loginAccount() { return SharedPrefs::getString(PrefKeys::loginAccount, QString()); }

QString Prefs::loginEmailX() { return SharedPrefs::getString(PrefKeys::loginEmailX, QString()); }

bool Prefs::isRunning() { return SharedPrefs::getBool(PrefKeys::isRunning, false); }

bool Prefs::isDelayMarket() { return SharedPrefs::getBool(PrefKeys::isDelayMarket, true); }

int Prefs::homeEnvironment()
{
    const int env = SharedPrefs::getInt(PrefKeys::homeEnvironment, 0);
    // A stored 4 stays 4, while 3 or a negative number becomes 0, so callers only have to handle
    // three values.
    return (env == 2 || env == 4) ? env : 0;
}

// A missing key reads as 0 and therefore as Chinese.
bool Prefs::isEnglish() { return SharedPrefs::getInt(PrefKeys::language, 0) != 0; }

bool Prefs::isLightTheme() { return SharedPrefs::getInt(PrefKeys::topicColor, 0) == 1; }
