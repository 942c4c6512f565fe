#pragma once

// A phone-width list tile that reports taps and long presses: a left press
// held for `ms` is a long press, a release over the tile that ended none is
// a tap. The pointing hand shows over it; a subclass lays out and paints
// what the tile shows, and the list decides what a tap and a long press do.

#include "pages/shared/lists/compact_list_screen_parts.h"

#include <QWidget>

class LongPressTile : public QWidget {
    Q_OBJECT
public:
    // True from the moment a press became a long press until its release.
    bool isHeld() const { return m_press.held(); }

Q_SIGNALS:
    void tapped();
    void longPressed();

protected:
    LongPressTile(int ms, QWidget* parent);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    compact_screen::LongPress m_press;
};
