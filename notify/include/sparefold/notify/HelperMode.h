#pragma once

namespace sparefold::notify {

// What one run of the helper does, in the order in which the command line is tested for it.
enum class HelperMode {
  clear,
  delivered,
  status,
  authorize,
  post,
  help,         // only asked for when none of the helper's own modes is
  version,      // likewise
  handleClick,  // nothing asked: wait for a click on one of the helper's notifications
};

}  // namespace sparefold::notify
