#pragma once

// The phone-width screen of one ICP on its route "/icp-detail" (argument
// "icp", the `UserIcpModel`), bound to the route's `IcpDetailController`:
// the profile and its buying committee in view mode, the same as fields
// in edit mode (pencil; "Cancel" and "Save" in the app bar).

#include "core/lifetime.h"
#include "utils/design_tokens.h"

#include <QWidget>

class IcpDetailController;
class QVBoxLayout;

class IcpDetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit IcpDetailScreen(IcpDetailController* controller, QWidget* parent = nullptr);

    // The colours of a role tag in view mode, by the words it holds.
    static QPair<tokens::Colour, tokens::Colour> colorsFor(const QString& tag);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild();
    QWidget* profileCard(QWidget* parent);
    QWidget* committeeCard(QWidget* parent);
    void fillMembers();

    IcpDetailController* m_c;
    QVBoxLayout* m_root = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_members = nullptr;
    core::Lifetime m_lifetime { this };
    std::unique_ptr<core::Lifetime> m_bodyLifetime;
};
