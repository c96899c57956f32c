/*
 * Hands the base title bar a function that picks color02 from a configuration, not a fixed colour.
 */
#include "widgets/my_alert_head_page.h"

#include "common/color/qx_color_config.h"

MyAlertHeadPage::MyAlertHeadPage(const QString &title, std::function<void()> onClose,
                                 QWidget *parent)
    : BaseDialogTitleBar(
        title, std::move(onClose), [](const QxColorConfig &c) { return c.color02; }, parent)
{ }
