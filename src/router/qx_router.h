#pragma once
// The route table of the terminal.

#include "kit/router.h"

class QxRouter
{
public:
    // Route name → page factory, in declaration order; built once and kept.
    static const kit::OrderedMap<QString, kit::Router::Factory> &getPages();
};
