#pragma once

namespace sparefold {

// Room for the product or difference of two amounts before it is divided back into the 64-bit range
// (a percentage of a target, weeks to a target), so that such results are exact for every amount.
__extension__ using WideCents = __int128;

}  // namespace sparefold
