#pragma once

// The writing lane: one thread that runs the jobs given to it one after
// another, in the order given. The saves of the preferences and the box go
// here: each replaces its file and waits for the disk (some 20 ms), which
// the window's thread would otherwise wait for. A job takes what it writes
// by value. The lane is drained as the application ends (from the
// application's destructor), so a save given before then reaches the disk.

#include <functional>

namespace write_lane {

void post(std::function<void()> job);
// Waits until every job given to post() so far has run: before a file the
// lane writes is read back, and before its store is replaced.
void waitForWrites();

} // namespace write_lane
