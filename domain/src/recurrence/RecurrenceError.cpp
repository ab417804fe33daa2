/*
 * Gives recurrence errors their text names from one table; the recurrence decoder puts such a name
 * into its error description.
 */
#include "sparefold/recurrence/RecurrenceError.h"

#include "sparefold/json/CaseNames.h"

namespace sparefold {
namespace {

// The count in the type has to grow with the table.
constexpr json::CaseNames<RecurrenceError, 5> errorNames{{
    {RecurrenceError::intervalOutOfRange, "intervalOutOfRange"},
    {RecurrenceError::weekdayOutOfRange, "weekdayOutOfRange"},
    {RecurrenceError::dayOfMonthOutOfRange, "dayOfMonthOutOfRange"},
    {RecurrenceError::ordinalOutOfRange, "ordinalOutOfRange"},
    {RecurrenceError::timeOfDayOutOfRange, "timeOfDayOutOfRange"},
}};

}  // namespace

std::string_view caseName(RecurrenceError error) { return json::caseName(error, errorNames); }

}  // namespace sparefold
