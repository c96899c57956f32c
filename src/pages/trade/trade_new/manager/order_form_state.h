#pragma once
// The values every order form (docked and quick, buy and sell) offers to the order checks
// and steppers of BuyManager and SellManager. Form states derive from it.

#include <optional>

#include "kit/text_controller.h"
#include "services/bean/db_user.h"
#include "services/bean/min_change_model.h"

struct OrderFormState
{
    virtual ~OrderFormState() = default;

    std::optional<MinChangeModel> changeModel; // rules of the chosen instrument, once arrived
    kit::TextController tradePriceVC; // decimal text; "," ignored
    kit::TextController tradeNumVC; // whole number, possibly grouped with ","
    int digitInt = 2; // price decimals
    int priceIndex = 0; // 0 the typed price, 1 a counter-party price
    int marketIndex = 0; // 0 best, 1 second-best counter-party price (docked forms)
    double rivalPrice1 = 0;
    double rivalPrice2 = 0;
    qint64 canBuyCount = 0; // buy forms
    qint64 availableCount = 0; // sell forms
    std::optional<DBUser> dbUser; // sell forms, for rqstate

    // The largest quantity one order can carry (the order record holds a 32-bit count).
    static constexpr qint64 kMaxQuantity = 2147483647;

    struct Quantity
    {
        enum Kind { Empty, NotANumber, Number, TooLarge };
        Kind kind = Empty;
        qint64 value = 0; // kMaxQuantity + 1 when TooLarge
    };
    // The quantity text without ",": digits only, read with overflow detection.
    Quantity quantity() const;
    // The trading unit; a missing or non-positive unit counts as 1.
    qint64 lot() const;
    // The typed price rounded to digitInt decimals; 0 when it is not a number.
    double enteredPrice() const;
    // The price the amount rule uses: the typed one, or the chosen counter-party price.
    double orderPrice() const;
    bool priceTextEmpty() const;
};
