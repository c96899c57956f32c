// libFuzzer target: the trading socket's frame decoder and dispatch, fed in random reads.
#include <QCoreApplication>

#include "fuzz_input.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/socket_manager.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qputenv("QT_LOGGING_RULES", "*.warning=false;*.info=false");
    SharedPrefs::useMemoryStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        SocketManager::Timing timing;
        timing.debounceMs = 0;
        timing.refreshDelayMs = 0;
        SocketManager manager(timing);
        SocketManager::Hooks hooks;
        int reports = 0;
        hooks.dismissLoading = [&] { ++reports; };
        hooks.toast = [&](const QString &text) { reports += int(text.size()); };
        hooks.disconnectQuotes = [] {};
        hooks.leaveSession = [] {};
        manager.setHooks(hooks);
        // Session expiry takes its full road on some inputs.
        SharedPrefs::set(PrefKeys::emailLogin, size % 2 == 0);
        feedInChunks(data, size, [&](QByteArrayView chunk) { manager.socketOnMessage(chunk); });
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    // Objects released with deleteLater() go now, so every input ends balanced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
