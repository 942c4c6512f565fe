#pragma once

// A developer page with the team screens' pieces: the loading placeholders
// of the team list and of a member, and rows of the team performance table
// from sample members.

class QWidget;

QWidget* createTeamsGallery(QWidget* parent = nullptr);
