#pragma once

// A plain widget (a row, a header, a person's line) that runs `onTap` on a
// left click released inside it, with the pointing hand while it has one.
// Without one it is an inert widget.

#include <QWidget>

#include <functional>

class TapRow : public QWidget {
public:
    explicit TapRow(std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};
