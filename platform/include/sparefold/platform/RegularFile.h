#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace sparefold::platform {

// The largest document a reader takes in whole; anything larger is treated as unreadable rather than
// allowed to exhaust the memory of a process that runs often and unattended.
inline constexpr std::size_t maxDocumentBytes = std::size_t{256} << 20;

// The whole content of the regular file at `path` (symbolic links followed), or nothing when there is
// none, it cannot be read, or it holds more than `maxBytes`. Anything that is not a regular file (a
// folder, a FIFO, a device, a socket) is refused without reading, and a FIFO does not make the
// caller wait for a writer. The string's capacity exceeds its size by at least `spareCapacity`, for a
// parser that reads past the end of what it parses.
[[nodiscard]] std::optional<std::string> readRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes = maxDocumentBytes,
                                                         std::size_t spareCapacity = 0);

}  // namespace sparefold::platform
