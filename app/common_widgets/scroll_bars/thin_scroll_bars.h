#pragma once

// The compact screens' one scroll bar: 6 px, a rounded grey handle on no
// track, no arrow buttons. Given to a screen's (or a sheet's) root, it holds
// for every scroll area inside it, nested ones and ones built later included,
// since a style sheet reaches all of a widget's descendants.

class QWidget;

void useThinScrollBars(QWidget* root);
