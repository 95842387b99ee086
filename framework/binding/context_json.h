#pragma once
// JSON views of binding values, for the headless driver's dump and for tests.

#include <nlohmann/json.hpp>

#include "framework/binding/context.h"
#include "framework/binding/data_value.h"

// Texts as strings, flags as booleans, numbers as numbers (a float in its shortest form: 0.1f is
// 0.1), colours as [r, g, b, a], sprites as their resource path, other records as their text and
// null as null. Non-finite numbers come out as null, as JSON has no form for them.
nlohmann::json DataValueToJson(const DataValue& value);

// Every node of `context` that holds a value, as one object keyed by the node's full dotted path
// below the root ("player.curr_soft_currency", "player.curr_soft_currency.Second"). Nodes that were
// only looked up or listened to, and so hold nothing, are left out.
nlohmann::json ContextToJson(const Context& context);
