#pragma once

// For the workspace benchmark: with KESTRUM_PROBE_WORKSPACES=<sidebar keys>
// (comma-separated, e.g. "contacts,leads,companies1,deals") a signed-in
// program opens each workspace from the sidebar as a user does, waits for
// its first page, chooses 500 in the table footer's page-size menu and
// times the click to the first paint of the table holding the new rows.
// It then writes a line a workspace, "<key> <open ms> <switch ms> <rows>",
// and "VmHWM <KiB>" to KESTRUM_PROBE_REPORT and ends. Clicks go through the
// widgets' own mouse handlers, so the program does what a user's click does.
// Without the variable nothing is installed.
namespace workspace_probe {
void installFromEnvironment();
}
