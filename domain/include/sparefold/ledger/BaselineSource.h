/*
 * Gives the origins of a baseline amount as an enumeration and pairs each with the text that
 * stands for it in stored records.
 */
#pragma once

#include <array>
#include <string_view>

#include "sparefold/json/CaseNames.h"

namespace sparefold {

// Where a decision's baseline amount came from; stored as its case name.
enum class BaselineSource {
  userEstimate,
  observedPrice,
  priorRecurring,
  alternativeOption,
  historicalAverage,
  linkedTransaction
};

template <>
struct CaseNames<BaselineSource> {
  static constexpr std::string_view typeName = "BaselineSource";
  // A new enumerator needs its own row and a higher count; the compiler does not report a missing
  // row. Changing a text here would leave records already stored under the old one unmatched.
  static constexpr std::array<CaseName<BaselineSource>, 6> cases{{
      {BaselineSource::userEstimate, "userEstimate"},
      {BaselineSource::observedPrice, "observedPrice"},
      {BaselineSource::priorRecurring, "priorRecurring"},
      {BaselineSource::alternativeOption, "alternativeOption"},
      {BaselineSource::historicalAverage, "historicalAverage"},
      {BaselineSource::linkedTransaction, "linkedTransaction"},
  }};
};

}  // namespace sparefold
