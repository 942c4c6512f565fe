#pragma once

// The two-panel frame of every full-window page outside the desktop shell:
// the brand on the left (42 parts), the page's form in a card on the right
// (58 parts, light grey, centred in a scroll view with a 48 px margin). A
// form taller than the window scrolls inside the right panel only.

#include <QWidget>

class QScrollArea;
class AuthCard;

class DesktopAuthLayout : public QWidget {
    Q_OBJECT
public:
    // Takes `content` over and places it in the card.
    explicit DesktopAuthLayout(QWidget* content, QWidget* parent = nullptr);

    AuthCard* card() const { return m_card; }
    QScrollArea* formScroll() const { return m_scroll; }
    QWidget* brandingPanel() const { return m_branding; }

protected:
    enum class Branding { signIn, registration };
    DesktopAuthLayout(QWidget* content, Branding branding, QWidget* parent);

private:
    QWidget* m_branding = nullptr;
    QScrollArea* m_scroll = nullptr;
    AuthCard* m_card = nullptr;
};

// The frame of the sign-up steps: the same, with the sign-up branding.
class DesktopRegistrationLayout : public DesktopAuthLayout {
    Q_OBJECT
public:
    explicit DesktopRegistrationLayout(QWidget* content, QWidget* parent = nullptr);
};
