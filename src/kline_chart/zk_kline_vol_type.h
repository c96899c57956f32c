#pragma once
// The four kinds of the K-line chart's indicator pane, in the order a tap cycles through them.

enum class ZkKLineVolType { MACD, KDJ, BOLL, RSI };
