#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace sparefold::platform {

// The user's real home folder: the home of the process's user in the system's user database, which a
// sandbox (Flatpak and the like) does not redirect the way it redirects HOME and the XDG variables.
// HOME stands in when the database has no entry for the user, the entry names no home, or the home
// is not valid UTF-8.
[[nodiscard]] std::filesystem::path realHomeDirectory();

// The rule behind realHomeDirectory: the database's home when there is a usable one, else HOME (an
// empty path when HOME is unset too).
[[nodiscard]] std::filesystem::path homeFrom(std::optional<std::string_view> databaseHome,
                                             std::optional<std::string_view> environmentHome);

// Where the user's configuration files live: XDG_CONFIG_HOME, else ".config" in the real home. As the
// XDG base directory rules ask, an empty or relative XDG_CONFIG_HOME counts as unset.
[[nodiscard]] std::filesystem::path configDirectory();

}  // namespace sparefold::platform
