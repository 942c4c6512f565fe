#pragma once

// The small motions of the shell's sidebar and top bar: a chevron that turns
// half a turn while its owner is open, and content that fades in and out.

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// A Material chevron ("keyboard_arrow_down") that turns to point up while
// `setOpen(true)`, over the given duration.
class RotatingChevron : public QWidget {
    Q_OBJECT
public:
    RotatingChevron(int size, int durationMs, QColor color, QWidget* parent = nullptr);

    void setOpen(bool open, bool animated = true);
    bool isOpen() const { return m_open; }
    void setColor(const QColor& color);
    // 0 pointing down .. 180 pointing up.
    double angle() const { return m_angle; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_color;
    bool m_open = false;
    double m_angle = 0;
    QVariantAnimation* m_turn;
};

// Shows `content` with a fade in, or fades it out and then hides it. A new
// call replaces a fade that is still running.
void crossFade(QWidget* content, bool visible, int durationMs);
