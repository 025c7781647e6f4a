#pragma once

#include "app/LaunchOptions.h"

#include <iosfwd>

namespace skyhop {

// `skyhop reminders`: lists the reminders pending in the data folder's store, soonest first,
// with the local time each is due and how long until then.
int listReminders(const LaunchOptions& options, std::ostream& out);

}  // namespace skyhop
