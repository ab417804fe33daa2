#pragma once

#include <string_view>

namespace sparefold::documents::PreferenceKeys {

// The keys the desktop application stores its display and lock preferences under, in the shared suite.
inline constexpr std::string_view textSizePreference = "com.sparefold.textSizePreference";
inline constexpr std::string_view showCountdownPreference = "com.sparefold.showCountdownPreference";
inline constexpr std::string_view lockEnabled = "com.sparefold.lockEnabled";
inline constexpr std::string_view isLocked = "com.sparefold.isLocked";
inline constexpr std::string_view hideWidgetAmounts = "com.sparefold.hideWidgetAmounts";

// The desktop-side settings no widget reads.
inline constexpr std::string_view currencyCode = "com.sparefold.currencyCode";
inline constexpr std::string_view confettiOnDidntBuy = "com.sparefold.confettiOnDidntBuy";

}  // namespace sparefold::documents::PreferenceKeys
