#pragma once

namespace sparefold {

// Why a reminder setting was refused.
enum class ReminderScheduleConstructionError {
  everyNDaysOutOfRange,  // not 1–7
};

}  // namespace sparefold
