#pragma once
// The picker bus: choices made in pop-up pickers (banks, countries, provinces, cities,
// transfer accounts) and the bank-card list refresh. Each event carries the chosen record;
// the record is shared by the picker and the listener, treat it as read-only.

#include <memory>

#include "kit/event_bus.h"

struct LoadBankType;
struct LoadCountryType;
struct ProvinceModel;
struct CityModel;
struct MyTransferListModel;

kit::EventBus &eventPopBus();

// A bank chosen in the bank-type picker of the bank-card form.
struct EventPopBankResult
{
    std::shared_ptr<const LoadBankType> bank;
};

// A country chosen in the country picker of the bank-card form.
struct EventPopCountryResult
{
    std::shared_ptr<const LoadCountryType> country;
};

// A province chosen in the province picker, with its city list.
struct EventPopProvinceResult
{
    std::shared_ptr<const ProvinceModel> province;
};

// A city chosen in the city picker.
struct EventPopCityResult
{
    std::shared_ptr<const CityModel> city;
};

// An institution account chosen as source or target of an internal transfer.
struct EventPopTransferResult
{
    std::shared_ptr<const MyTransferListModel> model;
};

// A bank card was added or changed: the card list reloads.
struct EventBankCardResult
{ };
