#include "utils/socket/quote_scrub.h"

#include <limits>

#include "services/bean/quote_bounds.h"
#include "services/protobuf/hq_msg.pb.h"

namespace {

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

using Has = bool (YsHqInfo::*)() const;
using GetDouble = double (YsHqInfo::*)() const;
using SetDouble = void (YsHqInfo::*)(double);
using GetCount = int64_t (YsHqInfo::*)() const;
using ClearCount = void (YsHqInfo::*)();

// A price, change, rate or ratio past the bounds becomes unknown.
void scrubPrice(YsHqInfo &quote, Has has, GetDouble get, SetDouble set)
{
    if ((quote.*has)() && !quote_bounds::isPrice((quote.*get)()))
        (quote.*set)(kUnknown);
}

// The same for a quantity or money amount held as a double.
void scrubAmount(YsHqInfo &quote, Has has, GetDouble get, SetDouble set)
{
    if ((quote.*has)() && !quote_bounds::isAmount((quote.*get)()))
        (quote.*set)(kUnknown);
}

// A count has no NaN: one that no instrument can have is taken off the quote.
void scrubCount(YsHqInfo &quote, Has has, GetCount get, ClearCount clear)
{
    if ((quote.*has)() && !quote_bounds::isAmount(double((quote.*get)())))
        (quote.*clear)();
}

void scrubPrices(google::protobuf::RepeatedField<double> *levels)
{
    for (double &value : *levels) {
        if (!quote_bounds::isPrice(value))
            value = kUnknown;
    }
}

void scrubAmounts(google::protobuf::RepeatedField<double> *levels)
{
    for (double &value : *levels) {
        if (!quote_bounds::isAmount(value))
            value = kUnknown;
    }
}

// An order-book level without a quantity is an empty one.
void scrubQuantities(google::protobuf::RepeatedField<int64_t> *levels)
{
    for (int64_t &value : *levels) {
        if (!quote_bounds::isAmount(double(value)))
            value = 0;
    }
}

} // namespace

// Field by field through the generated accessors: this runs for every quote the socket
// decodes, where a walk by reflection cost ten times the decoding itself.
void scrubQuote(YsHqInfo &q)
{
    using Q = YsHqInfo;
    scrubPrice(q, &Q::has_qpresettleprice, &Q::qpresettleprice, &Q::set_qpresettleprice);
    scrubPrice(q, &Q::has_qopeningprice, &Q::qopeningprice, &Q::set_qopeningprice);
    scrubPrice(q, &Q::has_qlastprice, &Q::qlastprice, &Q::set_qlastprice);
    scrubPrice(q, &Q::has_qhighprice, &Q::qhighprice, &Q::set_qhighprice);
    scrubPrice(q, &Q::has_qlowprice, &Q::qlowprice, &Q::set_qlowprice);
    scrubPrice(q, &Q::has_qlimitupprice, &Q::qlimitupprice, &Q::set_qlimitupprice);
    scrubPrice(q, &Q::has_qlimitdownprice, &Q::qlimitdownprice, &Q::set_qlimitdownprice);
    scrubPrice(q, &Q::has_qaverageprice, &Q::qaverageprice, &Q::set_qaverageprice);
    scrubPrice(q, &Q::has_qclosingprice, &Q::qclosingprice, &Q::set_qclosingprice);
    scrubPrice(q, &Q::has_qchangerate, &Q::qchangerate, &Q::set_qchangerate);
    scrubPrice(q, &Q::has_qchangevalue, &Q::qchangevalue, &Q::set_qchangevalue);
    scrubPrice(q, &Q::has_qpreclosingprice, &Q::qpreclosingprice, &Q::set_qpreclosingprice);
    scrubPrice(q, &Q::has_qturnoverratio, &Q::qturnoverratio, &Q::set_qturnoverratio);
    scrubPrice(q, &Q::has_qamplitude, &Q::qamplitude, &Q::set_qamplitude);
    scrubPrice(q, &Q::has_qperate, &Q::qperate, &Q::set_qperate);
    scrubPrice(q, &Q::has_qdynpbrate, &Q::qdynpbrate, &Q::set_qdynpbrate);
    scrubPrice(q, &Q::has_qvolratio, &Q::qvolratio, &Q::set_qvolratio);
    scrubPrice(q, &Q::has_qentrustrate, &Q::qentrustrate, &Q::set_qentrustrate);

    scrubAmount(q, &Q::has_qtotalturnover, &Q::qtotalturnover, &Q::set_qtotalturnover);
    scrubAmount(q, &Q::has_qlastqty, &Q::qlastqty, &Q::set_qlastqty);
    scrubAmount(q, &Q::has_qmarketvalue, &Q::qmarketvalue, &Q::set_qmarketvalue);
    scrubAmount(q, &Q::has_qlastturnover, &Q::qlastturnover, &Q::set_qlastturnover);
    scrubAmount(q, &Q::has_qtotalqty2, &Q::qtotalqty2, &Q::set_qtotalqty2);

    scrubCount(q, &Q::has_qprepositionqty, &Q::qprepositionqty, &Q::clear_qprepositionqty);
    scrubCount(q, &Q::has_qtotalqty, &Q::qtotalqty, &Q::clear_qtotalqty);
    scrubCount(q, &Q::has_qpositionqty, &Q::qpositionqty, &Q::clear_qpositionqty);
    scrubCount(q, &Q::has_qtotalbidqty, &Q::qtotalbidqty, &Q::clear_qtotalbidqty);
    scrubCount(q, &Q::has_qtotalaskqty, &Q::qtotalaskqty, &Q::clear_qtotalaskqty);
    scrubCount(q, &Q::has_qcirculationamount, &Q::qcirculationamount,
               &Q::clear_qcirculationamount);
    scrubCount(q, &Q::has_qtotalshares, &Q::qtotalshares, &Q::clear_qtotalshares);

    scrubPrices(q.mutable_qbidprice());
    scrubPrices(q.mutable_qaskprice());
    scrubAmounts(q.mutable_qbidqty2());
    scrubAmounts(q.mutable_qaskqty2());
    scrubQuantities(q.mutable_qbidqty());
    scrubQuantities(q.mutable_qaskqty());
}
