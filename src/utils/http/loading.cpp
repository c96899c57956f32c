/*
 * Passes the loading indicator's calls on to the kit overlay; while there is none, show() and
 * dismiss() do nothing and isShowing() is false.
 */
#include "utils/http/loading.h"

#include "kit/overlay.h"

void Loading::show()
{
    if (auto *overlay = kit::Overlay::instance())
        overlay->showLoading();
}

void Loading::dismiss()
{
    if (auto *overlay = kit::Overlay::instance())
        overlay->dismissLoading();
}

bool Loading::isShowing()
{
    auto *overlay = kit::Overlay::instance();
    return overlay && overlay->isLoading();
}
