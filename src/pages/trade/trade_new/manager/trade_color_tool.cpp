/*
 * Maps the colour roles of the order screens to entries of QxColorConfig. Each getter builds a
 * fresh QxColorConfig and keeps nothing, so a widget that has applied a colour must ask again on a
 * refresh, as SearchCodePopView::restyle() does.
 */
#include "pages/trade/trade_new/manager/trade_color_tool.h"

#include "common/color/qx_color_config.h"

QColor TradeColorTool::titleColor() const { return QxColorConfig().color02; }
QColor TradeColorTool::leftTextColor() const { return QxColorConfig().color37; }
QColor TradeColorTool::bgColor() const { return QxColorConfig().color01; }
QColor TradeColorTool::popBgColor() const { return QxColorConfig().color07; }
QColor TradeColorTool::borderColor() const { return QxColorConfig().color45; }
QColor TradeColorTool::hitStringColor() const { return QxColorConfig().color44; }
QColor TradeColorTool::fieldColor() const { return QxColorConfig().color39; }
QColor TradeColorTool::topBgColor() const { return QxColorConfig().color38; }
QColor TradeColorTool::disableBorderColor() const { return QxColorConfig().color46; }
QColor TradeColorTool::bgLineColor() const { return QxColorConfig().color10; }
