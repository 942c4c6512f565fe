#pragma once

// A chat bubble on its side of the message column: a row with a stretch on
// the far side rather than an aligned item, so that the column asks the
// wrapped text's height at the width the bubble really gets.

class QHBoxLayout;
class QWidget;

QHBoxLayout* chatBubbleRow(QWidget* bubble, bool onTheRight);
