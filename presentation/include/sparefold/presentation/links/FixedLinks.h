#pragma once

#include <string_view>

namespace sparefold::FixedLinks {

// The desktop application's places that the companions open by link; what each shows is the
// application's concern.
inline constexpr std::string_view log = "sparefold://log";            // log a Diff
inline constexpr std::string_view week = "sparefold://week";          // this week
inline constexpr std::string_view goals = "sparefold://goals";        // the goals
inline constexpr std::string_view feedback = "sparefold://feedback";  // a notification without its own link

}  // namespace sparefold::FixedLinks
