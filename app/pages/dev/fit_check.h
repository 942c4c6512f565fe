#pragma once

// Whether a page fits the frame it is shown in, as the whole-program walk
// and the screen tests read it. Each check gives the faults it finds under
// `frame`, one line each ("class objectName 'text'" and what is wrong);
// none when the page fits. Only what is shown counts. A row meant to scroll
// sideways (a tab row, a wide table) carries the property
// "scrollsSideways", and it and a table's own scroll area are left out of
// the width checks.

#include <QHash>
#include <QStringList>

class QWidget;

namespace fit_check {

// The shown widgets that reach past the frame's left or right edge (the
// innermost of each, so the one that asks for the room is named).
QStringList widerThanTheFrame(QWidget* frame);

// The shown texts and controls cut at their left or right by the frame's
// edge or by an ancestor's.
QStringList cutAtTheSides(QWidget* frame);

// The shown texts and controls cut at their top or bottom: by an ancestor
// (not by a scroll area's view, which scrolls them into sight), or, for a
// label, by its own height being less than its lines need. A widget an
// ancestor hides whole (a folded section) is not cut.
QStringList cutAtTopOrBottom(QWidget* frame);

// The shown scroll areas (a column of cards) whose content is wider than
// their view: its right part cut off with no bar to reach it.
QStringList widerThanTheirView(QWidget* frame);

// The shown horizontal scroll bars with somewhere to scroll to.
QStringList sidewaysScrollBars(QWidget* frame);

// The shown one-line labels whose text runs past their own width, cut off
// short instead of wrapping or ending in "…". A label that paints its own
// shortened text carries the property "elidesItself".
QStringList textsCutShort(QWidget* frame);

// The shown buttons laid over the page rather than in its layout (a
// floating "+", a play button, a toast's) that lie over another shown
// control: a button, a field, a switch or a slider.
QStringList floatingOverControls(QWidget* frame);

// The shown floating buttons that lie over another shown text (a card's
// figures, a row's name) rather than over empty room.
QStringList floatingOverTexts(QWidget* frame);

// The shown check boxes and sliders that are not the kit's (`DtCheckBox`,
// the round-handled slider): a stock control among the styled ones.
QStringList stockControls(QWidget* frame);

// The shown texts that write a clock time in twelve hours ("9:05 am") beside
// ones that write it in twenty-four ("21:05"): one page, two ways. A text
// whose format is its own (the Notes timeline's "09:05 pm" beside the
// profile's "Jul 04, 2025, 21:05") carries the property "ownTimeFormat".
QStringList mixedTimeFormats(QWidget* frame);

// Every fault of the checks above.
QStringList faults(QWidget* frame);

// What the whole window shows at once, over its pages: more than one way
// back the user can reach (a shell's back arrow and a page's own "Back"; a
// second way a page is given on purpose carries the property
// "secondWayBack"), and a toast that reaches past the window's edge.
QStringList windowFaults(QWidget* window);

// The pixel size of each shown text under `frame`, by what it is (its
// class, name and text), to be compared at another window size: a
// phone-layout page keeps its text sizes whatever the window.
QHash<QString, int> textSizes(QWidget* frame);

} // namespace fit_check
