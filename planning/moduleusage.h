#pragma once
// Which modules the logged-in user works with. The agenda's filter and its counters both keep an
// event or a count of the hotel, shop, sitter or trainer module only for a user of that module;
// every other module value (groomer, unknown) needs nothing.

#include "data/schema/schemaenums.h"

namespace Ombrel {

struct ModuleUsage
{
    bool hotel = false;
    bool shop = false;
    bool sitter = false;
    bool trainer = false;

    bool allows(int module) const
    {
        switch (module) {
        case Module::HOTEL: return hotel;
        case Module::SHOP: return shop;
        case Module::SITTER: return sitter;
        case Module::TRAINER: return trainer;
        default: return true;
        }
    }
};

} // namespace Ombrel
