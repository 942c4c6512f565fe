#pragma once

// A desktop page that scrolls as a whole.

class QWidget;

// Fills `page` edge to edge with one frameless scroll area (the kit's thin
// bars) and returns the widget inside it, for the page to lay out its
// content on.
QWidget* dtScrollingPage(QWidget* page);
