#include "utils/socket/quote_scrub.h"

#include <cstdint>
#include <limits>

#include "services/bean/quote_bounds.h"
#include "services/protobuf/hq_msg.pb.h"

namespace {

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

// The bounds of quote_bounds.h as plain comparisons that yield a flag without a branch: a NaN
// fails every comparison, an infinity the upper or lower one. A field the quote lacks reads as
// its default, 0, which every bound takes in.
inline bool levelIn(double v) { return (v >= 0) & (v <= quote_bounds::kMaxPrice); }
// A trade level (quote_bounds::isTradeLevel) the quote carries is above zero; one it lacks
// reads 0 and stays absent.
inline bool tradeLevelIn(double v, bool present) { return levelIn(v) & ((v > 0) | !present); }
inline bool priceIn(double v)
{
    return (v >= -quote_bounds::kMaxPrice) & (v <= quote_bounds::kMaxPrice);
}
inline bool amountIn(double v) { return (v >= 0) & (v <= quote_bounds::kMaxAmount); }
// A negative count wraps past the bound as an unsigned number.
inline bool countIn(std::int64_t v)
{
    return std::uint64_t(v) <= std::uint64_t(quote_bounds::kMaxAmount);
}

// 1 when any of the values lies past its bounds, else 0.
template <class Value, class Check>
unsigned anyOut(const google::protobuf::RepeatedField<Value> &values, Check check)
{
    unsigned out = 0;
    for (const Value v : values)
        out |= !check(v);
    return out;
}

// Whether every figure of the quote lies within its bounds: one pass over all the number
// fields, with no branch per field.
bool inBounds(const YsHqInfo &q)
{
    unsigned out = 0;
    out |= !levelIn(q.qpresettleprice());
    out |= !tradeLevelIn(q.qopeningprice(), q.has_qopeningprice());
    out |= !tradeLevelIn(q.qlastprice(), q.has_qlastprice());
    out |= !tradeLevelIn(q.qhighprice(), q.has_qhighprice());
    out |= !tradeLevelIn(q.qlowprice(), q.has_qlowprice());
    out |= !levelIn(q.qlimitupprice());
    out |= !levelIn(q.qlimitdownprice());
    out |= !tradeLevelIn(q.qaverageprice(), q.has_qaverageprice());
    out |= !levelIn(q.qclosingprice());
    out |= !tradeLevelIn(q.qpreclosingprice(), q.has_qpreclosingprice());

    out |= !priceIn(q.qchangerate());
    out |= !priceIn(q.qchangevalue());
    out |= !priceIn(q.qturnoverratio());
    out |= !priceIn(q.qamplitude());
    out |= !priceIn(q.qperate());
    out |= !priceIn(q.qdynpbrate());
    out |= !priceIn(q.qvolratio());
    out |= !priceIn(q.qentrustrate());

    out |= !amountIn(q.qtotalturnover());
    out |= !amountIn(q.qlastqty());
    out |= !amountIn(q.qmarketvalue());
    out |= !amountIn(q.qlastturnover());
    out |= !amountIn(q.qtotalqty2());

    out |= !countIn(q.qprepositionqty());
    out |= !countIn(q.qtotalqty());
    out |= !countIn(q.qpositionqty());
    out |= !countIn(q.qtotalbidqty());
    out |= !countIn(q.qtotalaskqty());
    out |= !countIn(q.qcirculationamount());
    out |= !countIn(q.qtotalshares());

    out |= anyOut(q.qbidprice(), levelIn) | anyOut(q.qaskprice(), levelIn);
    out |= anyOut(q.qbidqty2(), amountIn) | anyOut(q.qaskqty2(), amountIn);
    out |= anyOut(q.qbidqty(), countIn) | anyOut(q.qaskqty(), countIn);
    return out == 0;
}

// One field past its bounds becomes unknown. Only a present field can be out of bounds (an
// absent one reads 0), so none is added to the quote.
template <auto get, auto set> void fixLevel(YsHqInfo &q)
{
    if (!levelIn((q.*get)()))
        (q.*set)(kUnknown);
}

template <auto get, auto has, auto set> void fixTradeLevel(YsHqInfo &q)
{
    if (!tradeLevelIn((q.*get)(), (q.*has)()))
        (q.*set)(kUnknown);
}

template <auto get, auto set> void fixPrice(YsHqInfo &q)
{
    if (!priceIn((q.*get)()))
        (q.*set)(kUnknown);
}

template <auto get, auto set> void fixAmount(YsHqInfo &q)
{
    if (!amountIn((q.*get)()))
        (q.*set)(kUnknown);
}

template <auto get, auto set> void fixCount(YsHqInfo &q)
{
    if (!countIn((q.*get)()))
        (q.*set)(quote_bounds::kUnknownCount);
}

template <class Value, class Check>
void fixAll(google::protobuf::RepeatedField<Value> *values, Check check, Value unknown)
{
    for (Value &v : *values) {
        if (!check(v))
            v = unknown;
    }
}

// Field by field, for the rare quote that carries a figure no instrument can have.
void fixFields(YsHqInfo &q)
{
    using Q = YsHqInfo;
    fixLevel<&Q::qpresettleprice, &Q::set_qpresettleprice>(q);
    fixTradeLevel<&Q::qopeningprice, &Q::has_qopeningprice, &Q::set_qopeningprice>(q);
    fixTradeLevel<&Q::qlastprice, &Q::has_qlastprice, &Q::set_qlastprice>(q);
    fixTradeLevel<&Q::qhighprice, &Q::has_qhighprice, &Q::set_qhighprice>(q);
    fixTradeLevel<&Q::qlowprice, &Q::has_qlowprice, &Q::set_qlowprice>(q);
    fixLevel<&Q::qlimitupprice, &Q::set_qlimitupprice>(q);
    fixLevel<&Q::qlimitdownprice, &Q::set_qlimitdownprice>(q);
    fixTradeLevel<&Q::qaverageprice, &Q::has_qaverageprice, &Q::set_qaverageprice>(q);
    fixLevel<&Q::qclosingprice, &Q::set_qclosingprice>(q);
    fixTradeLevel<&Q::qpreclosingprice, &Q::has_qpreclosingprice, &Q::set_qpreclosingprice>(q);

    fixPrice<&Q::qchangerate, &Q::set_qchangerate>(q);
    fixPrice<&Q::qchangevalue, &Q::set_qchangevalue>(q);
    fixPrice<&Q::qturnoverratio, &Q::set_qturnoverratio>(q);
    fixPrice<&Q::qamplitude, &Q::set_qamplitude>(q);
    fixPrice<&Q::qperate, &Q::set_qperate>(q);
    fixPrice<&Q::qdynpbrate, &Q::set_qdynpbrate>(q);
    fixPrice<&Q::qvolratio, &Q::set_qvolratio>(q);
    fixPrice<&Q::qentrustrate, &Q::set_qentrustrate>(q);

    fixAmount<&Q::qtotalturnover, &Q::set_qtotalturnover>(q);
    fixAmount<&Q::qlastqty, &Q::set_qlastqty>(q);
    fixAmount<&Q::qmarketvalue, &Q::set_qmarketvalue>(q);
    fixAmount<&Q::qlastturnover, &Q::set_qlastturnover>(q);
    fixAmount<&Q::qtotalqty2, &Q::set_qtotalqty2>(q);

    fixCount<&Q::qprepositionqty, &Q::set_qprepositionqty>(q);
    fixCount<&Q::qtotalqty, &Q::set_qtotalqty>(q);
    fixCount<&Q::qpositionqty, &Q::set_qpositionqty>(q);
    fixCount<&Q::qtotalbidqty, &Q::set_qtotalbidqty>(q);
    fixCount<&Q::qtotalaskqty, &Q::set_qtotalaskqty>(q);
    fixCount<&Q::qcirculationamount, &Q::set_qcirculationamount>(q);
    fixCount<&Q::qtotalshares, &Q::set_qtotalshares>(q);

    fixAll(q.mutable_qbidprice(), levelIn, kUnknown);
    fixAll(q.mutable_qaskprice(), levelIn, kUnknown);
    fixAll(q.mutable_qbidqty2(), amountIn, kUnknown);
    fixAll(q.mutable_qaskqty2(), amountIn, kUnknown);
    fixAll(q.mutable_qbidqty(), countIn, quote_bounds::kUnknownCount);
    fixAll(q.mutable_qaskqty(), countIn, quote_bounds::kUnknownCount);
}

} // namespace

// This runs for every quote the socket decodes, and nearly every quote is sound: one check of
// all its figures at once, and the field-by-field fix-up only for a quote that needs one.
void scrubQuote(YsHqInfo &q)
{
    if (!inBounds(q))
        fixFields(q);
}
