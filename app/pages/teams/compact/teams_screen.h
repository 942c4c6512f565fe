#pragma once

// The compact "/teams" screen: the members (search, filters, selection with
// delete, bulk assignment to business records and the move to the
// partners) and the roles (search, selection, delete) in two tabs, and the
// add sheet for a member or a role. `TeamsScreenListTile` is a member row.

#include "pages/shared/members/compact_tabbed_screen.h"

#include <QWidget>

#include <functional>
#include <memory>

class TeamsScreenListTile : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString name;
        QString email;
        QString businessName;
        QString leadsText;
        QString inProgressText;
        QString userType;
        bool selectionMode = false;
        bool selected = false;
        std::function<void()> onTap;
        std::function<void()> onLongPress;
    };
    explicit TeamsScreenListTile(Options options, QWidget* parent = nullptr);
    ~TeamsScreenListTile() override;

    // "12 Leads • 3 In Progress", or "No Lead" without anything in progress.
    static QString leadsLine(const QString& leadsText, const QString& inProgressText);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

class TeamsScreen : public CompactTabbedScreen {
    Q_OBJECT
public:
    explicit TeamsScreen(QWidget* parent = nullptr);
    ~TeamsScreen() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
