/*
 * Forwards one integer setting to SharedPrefs, with the first instance() call triggering the load.
 */
#include "utils/shared_prefs/sp_util.h"

#include "utils/shared_prefs/shared_prefs.h"

SPUtil &SPUtil::instance()
{
    static SPUtil instance;
    return instance;
}

SPUtil::SPUtil()
{
    SharedPrefs::load(); // starts loading the store
}

int SPUtil::get() const
{
    // A result of 0 therefore means either not loaded or nothing stored.
    if (!SharedPrefs::isLoaded())
        return 0;
    return SharedPrefs::getInt(QStringLiteral("topicColor"), 0);
}

void SPUtil::setInt(int value)
{
    if (!SharedPrefs::isLoaded())
        return;
    SharedPrefs::set(QStringLiteral("topicColor"), value);
}
