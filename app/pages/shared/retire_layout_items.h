#pragma once

// Empties a layout whose widgets are about to be built again: each widget,
// those of its nested layouts too, hides and loses its name (and its
// children theirs) at once, so nothing shows it or finds it by name while it
// waits to go, then goes once the events in hand are handled.

class QLayout;

void retireLayoutItems(QLayout* layout);
