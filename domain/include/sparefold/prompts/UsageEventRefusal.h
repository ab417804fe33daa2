#pragma once

namespace sparefold {

// Why a usage event may not be queued.
enum class UsageEventRefusal {
  unknownEvent,             // the catalogue has no such event
  propertyNotAllowed,       // a property neither the event's own nor a global one
  missingRequiredProperty,  // a property without "?" is absent
  malformedValue,           // a value its property specification does not accept
};

}  // namespace sparefold
