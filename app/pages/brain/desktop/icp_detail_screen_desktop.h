#pragma once

// The desktop editor page of one user ICP, pushed above the Brain page: the
// name and description, five tag sections, the firmographic card and the
// buying committee in a sidebar, and the action bar (save status, Delete,
// the default toggle and "Save ICP"). Its editor is registered under
// "icp_" and the id it was opened with, and goes with the page.

#include "core/lifetime.h"
#include "models/brain/user_icp_model.h"
#include "utils/design_tokens.h"

#include <QWidget>

class IcpDetailDesktopController;

class IcpDetailScreenDesktop : public QWidget {
    Q_OBJECT
public:
    IcpDetailScreenDesktop(IcpDetailDesktopController* controller, QWidget* parent = nullptr);

    IcpDetailDesktopController* controller() const { return m_ctrl; }
    static QString tagFor(const UserIcpModel& icp) { return QStringLiteral("icp_%1").arg(icp.id); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* buildMain(QWidget* parent);
    QWidget* buildTagSection(const QString& icon, const QString& title, const QString& hint, int list,
        tokens::Colour fill, tokens::Colour ink, QWidget* parent);
    QWidget* buildFirmographic(QWidget* parent);
    QWidget* buildCommittee(QWidget* parent);
    QWidget* buildActionBar();
    void fillFirmographic();
    void fillCommittee();
    void confirmDelete();

    IcpDetailDesktopController* m_ctrl;
    QWidget* m_firmBody = nullptr;
    QWidget* m_firmEdit = nullptr;
    QWidget* m_committeeBody = nullptr;
    core::Lifetime m_lifetime { this };
};

// Pushes the editor page for `icp` (a stored ICP or a draft with id 0),
// titled with its name or "Untitled ICP".
void openBrainIcpDetail(const UserIcpModel& icp);
