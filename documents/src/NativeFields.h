#pragma once

// The native form's fields of the state document in their written order, shared by the state's codec
// and the rewrite that keeps the keys it does not know in their places (KeptKeys).

#include <functional>
#include <string_view>

#include "sparefold/documents/PersistedState.h"
#include "sparefold/json/Writer.h"

namespace sparefold::documents::nativefields {

// Writes each field of `state` (an absent one left out), calling `placed(name)` once before the first
// field with an empty name and after each field's place with its name, whether it was written or not.
void write(json::ObjectWriter& object, const PersistedState& state,
           const std::function<void(std::string_view)>& placed = {});

}  // namespace sparefold::documents::nativefields
