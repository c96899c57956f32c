#pragma once
// State of the algorithmic-order detail dialog: it shows one record and keeps nothing else.

struct TradeAlgorithmDetailState
{ };
