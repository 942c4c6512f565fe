#pragma once

// The top bar of the desktop shell's content column: at the left the title
// of the top page of the page stack (with a back control when it can be
// popped) or of the selected home tab; at the right the notification bell,
// which opens the notification drawer, and the user menu button.

#include "common_widgets/desktop_base/dt_ruled_panel.h"

class QAbstractButton;
class QLabel;
class UserMenuButton;

class DesktopTopBar : public DtRuledPanel {
    Q_OBJECT
public:
    explicit DesktopTopBar(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QAbstractButton* backButton() const { return m_back; }
    QAbstractButton* bellButton() const { return m_bell; }
    UserMenuButton* userMenuButton() const { return m_user; }

    // The key of the home tab the content area shows, and its title.
    static QString currentTab(int selectedIndex, bool canViewDashboard);
    static QString tabTitle(const QString& tabKey);

    // Draws into the shared caches what the bar's first paint would draw
    // there itself (the bell, at `pixelRatio`) and loads its fonts.
    static void prepareFirstPaint(qreal pixelRatio);

private:
    void refreshTitle();

    QLabel* m_title;
    QAbstractButton* m_back;
    QAbstractButton* m_bell;
    UserMenuButton* m_user;
};
