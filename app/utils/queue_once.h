#pragma once

// One run of `run` once the events in hand are handled, while `context`
// lives; asked again meanwhile (`queued` still set) it adds nothing, so a
// burst of changes draws once. `queued` is the caller's (a member of what
// `context` owns) and is clear again before `run` starts, so `run` may ask
// for the next one.

#include <functional>

class QObject;

void queueOnce(bool& queued, QObject* context, std::function<void()> run);
