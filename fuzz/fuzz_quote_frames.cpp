// libFuzzer target: the quote socket's frame decoder, fed in random reads.
#include <QCoreApplication>

#include "fuzz_input.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"

namespace {
double g_sink = 0;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qputenv("QT_LOGGING_RULES", "*.warning=false;*.info=false");
    SharedPrefs::useMemoryStore();
    static auto sub = eventbus().on<EventMarket>([](const EventMarket &e) {
        g_sink += e.info->qlastprice() + double(e.info->contractno1().size())
            + double(e.info->qbidprice_size());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        MQSocketManager::Timing timing;
        timing.framesPerStep = 8;
        MQSocketManager manager(timing);
        feedInChunks(data, size, [&](QByteArrayView chunk) { manager.socketOnMessage(chunk); });
        // Each turn runs one step of at most eight frames; a burst takes several.
        while (manager.stepPending())
            QCoreApplication::sendPostedEvents(&manager);
    }
    // Everything the input left posted goes now (objects released with deleteLater() among
    // it), so every input ends balanced and the posted-event list never grows.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
