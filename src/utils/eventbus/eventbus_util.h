#pragma once
// The global bus and its event classes: socket pushes, navigation, keyboard, theme,
// language, session expiry, algorithmic-order and financing events.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <Qt>
#include <memory>

#include "kit/event_bus.h"

class YsHqInfo;
struct StockInfo;

namespace kit {
class EventBus;
}

// The global bus, created at first use.
kit::EventBus &eventbus();

// One pushed quote. The object is shared by every listener; treat it as read-only.
struct EventMarket
{
    std::shared_ptr<const YsHqInfo> info;
};

struct EventOrderRefresh { };
struct EventPositionRefresh { };
struct EventAssetRefresh { };
struct EventPositionRefreshRate { };
struct EventRQChange { };
struct EventMessageRefresh { };
struct EventLoginOutRefresh { };
struct EventPositionRefreshOver { };

struct EventPageViewChange
{
    double page = 0;
    bool reselect = false;
};

struct EventJumpPageView
{
    int page = 0;
};

struct EventChooseStock
{
    std::shared_ptr<StockInfo> stock;
    bool onlyIfNone = false;
    bool isIndex = false;
};

// A key event as the window saw it (the event object itself does not outlive its delivery).
struct EventKeyBoard
{
    QEvent::Type type = QEvent::KeyPress;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat = false;
    // The widget that had the keyboard focus when the key came, whether a dialog or the
    // loading indicator lay over the window, and whether a pop-up (a drop-down list, a
    // suggestion card) was shown: a screen acts only on keys whose focus was inside it with
    // nothing over it (a field's own suggestion card aside).
    QPointer<QObject> focus {};
    bool layerUp = false;
    bool popupUp = false;
    // The overlay's top dialog and whether the loading indicator was up, when the key came:
    // a dialog's own form acts only while it was the top dialog with no loading layer.
    QPointer<QWidget> topDialog {};
    bool loading = false;

    bool isKeyDown() const { return type == QEvent::KeyPress; }
};

struct EventNight { };
struct EventLanguage { };

struct EventTradePageViewChange
{
    double page = 0;
    qint64 algorithmId = 0;
};

struct EventSkipToOrderPage
{
    qint64 algorithmId = 0;
};

struct EventAlgoListRefresh { };
struct EventAlgorithmSwitch { };
struct EventTradeTypeRefresh { };

// The first financing contract in effect, announced at each load of the records.
struct EventFinanceEffect
{
    qint64 id = 0;
};
