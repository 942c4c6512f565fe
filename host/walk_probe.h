#pragma once

// For the whole-program test: with KESTRUM_PROBE_WALK=<report file> in the
// environment, the program walks what a user can open, clicking as a user
// does, and then ends. Signed in at the desktop shell, it opens every
// sidebar entry (the Workflow entry expanded), the notifications of the top
// bar and the pages of the user menu; under a developer gallery
// (KESTRUM_GALLERY) it opens every entry of the gallery. Each opening waits
// until its answers are in. The report has a line per opening,
// "open <what>" or "placeholder <what>" (a page still to come), and ends
// with "done". KESTRUM_PROBE_PAGES=<label,label...> opens only those
// entries, named by their label ("Leads", "All Workflow", "notifications",
// "userMenuProfile"), as the report names them ("sidebar Leads") or, for
// the first workflow's row, "first workflow", to look at one page's
// opening on its own. KESTRUM_PROBE_PART=<i>/<n> takes only every nth of
// the openings, from the ith (counted from 0), so that n processes share
// one walk. KESTRUM_PROBE_SIZE=<width>x<height> gives the
// window that size and checks that each page shown fits it; under a
// gallery whose frame is the phone's, each entry is checked to fit the
// frame. Then the walk also opens each page's first record (its first
// table row or list card) with that page's tabs and its first button, the
// page's first button (the first of its buttons, in reading order, that
// opens something: a page, a drawer, a dialog, a sheet; toggles, back
// arrows and removals are passed over), and each of the page's own tabs
// (on the phone with what a first tap on each tab opens: its first record,
// its first button, the tabs of a row it brings), and reports each page
// that does not fit ("unfit <what>: <fault>",
// pages/dev/fit_check.h), and for each page in its phone layout the size
// of each of its texts ("texts <what>\t<text>=<px>\t…"), to be compared
// with a walk at another size. Each opening is looked at once its answers are
// in and what they set moving is at rest. The program's log (standard
// error) tells the rest, the buttons tried among it.
// Without the variable nothing is installed.
namespace walk_probe {
void installFromEnvironment();
}
