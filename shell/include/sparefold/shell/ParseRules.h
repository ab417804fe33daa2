#pragma once

namespace sparefold::shell {

// Where the programs' command lines differ. By default a repeated option, an option not in the
// table, a missing value and a value given to a flag are usage errors, and an empty value is a value.
struct ParseRules {
  bool repeatsAllowed = false;     // the last one counts
  bool emptyValuesAllowed = true;  // else "" is refused as a missing value
  // Options not in the table, and "--" with every word after it, are left among the positionals in
  // their place, for another table to read (a program's options before its command's own).
  bool passesOn = false;
};

}  // namespace sparefold::shell
