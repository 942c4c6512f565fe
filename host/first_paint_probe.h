#pragma once

// For the start-up benchmark: with KESTRUM_EXIT_AFTER_PAINT=<object name> in
// the environment, the program ends (without tearing down) as soon as the
// widget of that name has been painted once, so the time from launch to the
// first painted content and the peak memory up to it can be read from
// outside. With KESTRUM_EXIT_DELAY_MS=<ms> it ends that long after the
// paint instead (what follows the paint is measured too). Without the
// variable nothing is installed.
namespace first_paint_probe {
void installFromEnvironment();
// With KESTRUM_MEMORY_REPORT=<file>, the process's memory map
// (/proc/self/smaps) copied there, for the benchmark to read what was
// resident and which modules were loaded; nothing without it.
void copyMemoryMap();
// With KESTRUM_PROBE_STALLS=<file>, a 5 ms timer runs from the first paint
// of any widget on, and the longest gaps between its ticks (how long the GUI
// thread answered no event) are written there as the program ends, a line
// "gap <ms> <ms since launch>" each, the longest first; nothing without it.
void writeStallReport();
} // namespace first_paint_probe
