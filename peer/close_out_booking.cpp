#include "services/protobuf/oms_trade_api.pb.h"
#include "state_a.h"
#include "state_b.h"
#include "trade_booking.h"

namespace peer {

void bookCloseOut(StateA &, StateB &, const OmsTradeApi::OrderReq &, qint64) {}

} // namespace peer
