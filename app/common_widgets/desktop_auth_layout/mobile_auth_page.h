#pragma once

// The compact frame of the sign-in, sign-up, password and onboarding pages:
// a white page, an optional transparent app bar whose leading button (the
// back picture at 24 px) pops the route, a scrolling column with side
// margins, and an optional footer pinned to the bottom.

#include <QWidget>

class QScrollArea;

class MobileAuthPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool backBar = false; // the transparent app bar with its back button
        int sideMargin = 24; // design px, scaled by the width factor
        int topMargin = 0; // design px, scaled by the height factor
        QWidget* footer = nullptr; // taken over; pinned under the scrolling column
        bool scrolls = true; // false: the content fills the height (and scrolls parts of its own)
    };

    // Takes `content` over and places it in the scrolling column.
    MobileAuthPage(QWidget* content, Options options, QWidget* parent = nullptr);

    QScrollArea* scroll() const { return m_scroll; }
    QWidget* footer() const { return m_footer; }

private:
    QScrollArea* m_scroll = nullptr;
    QWidget* m_footer = nullptr;
};

// The back picture at 24 px that pops the current route.
QWidget* mobileBackButton(QWidget* parent = nullptr);
