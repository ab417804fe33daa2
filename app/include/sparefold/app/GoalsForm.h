#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "sparefold/app/LogADiffForm.h"
#include "sparefold/goals/Allocation.h"
#include "sparefold/goals/Goal.h"

namespace sparefold::app {

// What the Goals page writes, without a display: a goal added (with a photo copied into "GoalPhotos"),
// money credited to one, one archived. Each reads its values exactly as `sparefold goal add`,
// `goal allocate` and `goal archive` read them and writes as they do, whole or not at all; a refusal
// names its field ("name", "target", "date", "photo", "amount", "goal", or "ledger") in the domain's
// words.
struct GoalsForm {
  using Ledger = LogADiffForm::Ledger;
  using FieldError = LogADiffForm::FieldError;

  struct NewGoal {
    std::string name;
    std::string target;
    std::string date = {};  // when the user wants to reach it; none when left empty
    std::optional<std::filesystem::path> photo = std::nullopt;
  };

  [[nodiscard]] static std::expected<Goal, FieldError> add(const Ledger& ledger, const NewGoal& goal);
  // Credits `amount`, typed as in the user's locale, to the active goal `goalId`.
  [[nodiscard]] static std::expected<Allocation, FieldError> credit(const Ledger& ledger, const std::string& goalId,
                                                                    const std::string& amount);
  [[nodiscard]] static std::expected<Goal, FieldError> archive(const Ledger& ledger, const std::string& goalId);
};

}  // namespace sparefold::app
