#pragma once

#include <optional>
#include <string>

namespace sparefold::platform {

// Opens a link the way the desktop does, and returns once the launch has finished.
//
// With an application, the link is opened in that application: its desktop entry id, the id with
// ".desktop" added, or else the first hit of the desktop's application search for the name. When
// no such application is installed nothing is opened, rather than quietly opening the link
// somewhere else. Without an application, the desktop's handler for the link's scheme opens it;
// only when GIO knows no handler is "xdg-open" (found on PATH) asked instead.
//
// Returns whether the link was handed to an application.
bool openLink(const std::string& url, const std::optional<std::string>& application);

}  // namespace sparefold::platform
