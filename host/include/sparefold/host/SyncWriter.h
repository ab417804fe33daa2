#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace sparefold::host {

// Who this device is when it stamps the records it wrote: a stable name for this machine and user that
// says neither. The machine id is a secret of sorts (other programs derive their own ids from it), so
// only a keyed hash of it and the user id leaves the machine.
struct SyncWriter {
  static constexpr std::string_view machineIdFile = "/etc/machine-id";
  // Names another machine id file, so that tests can play two machines on one.
  static constexpr std::string_view machineIdFileVariable = "SPAREFOLD_MACHINE_ID_FILE";

  // "linux-" and 32 hexadecimal digits; the error is a sentence saying why there is none.
  static std::expected<std::string, std::string> id();
  // The same for a given machine id and user id.
  static std::string of(std::string_view machineId, unsigned userId);
};

}  // namespace sparefold::host
