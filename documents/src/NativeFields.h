#pragma once

// The native form's fields of the state document in their written order, shared by the state's codec
// and the rewrite that keeps the keys it does not know in their places (KeptKeys), and the native
// form's one reader, shared by the state's codec and the readings that hand decisions to a sink.

#include <expected>
#include <functional>
#include <string_view>

#include "sparefold/documents/DecisionSink.h"
#include "sparefold/documents/PersistedState.h"
#include "sparefold/json/DecodeError.h"
#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"

namespace sparefold::documents::nativefields {

// Writes each field of `state` (an absent one left out), calling `placed(name)` once before the first
// field with an empty name and after each field's place with its name, whether it was written or not.
void write(json::ObjectWriter& object, const PersistedState& state,
           const std::function<void(std::string_view)>& placed = {});

// The state of a native-form document with its decisions handed to `decisions` as they are read, not
// kept in it; the rules are Codec<PersistedState>'s, which reads through this.
std::expected<PersistedState, DecodeError> read(const json::Value& document, DecisionSink& decisions);

}  // namespace sparefold::documents::nativefields
