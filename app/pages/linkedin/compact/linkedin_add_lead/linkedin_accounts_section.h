#pragma once

// A titled card with the chosen agent's avatar and name ("Select Agent"
// when none); a tap opens a searchable sheet "Select Agent" over the active
// agents. The pick goes to the change action (the id-0 entry as none); a
// dismissed sheet changes nothing.

#include "core/lifetime.h"
#include "core/observable.h"
#include "models/linkedin/linkedin_agent_model.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

class LinkedinAccountsSection : public QWidget {
    Q_OBJECT
public:
    using OnChange = std::function<void(std::optional<LinkedinAccountModel>)>;
    LinkedinAccountsSection(const core::RxList<LinkedinAccountModel>* agents,
        const core::Rx<std::optional<LinkedinAccountModel>>* selected, OnChange onChange, const QString& title,
        QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void pick();

    const core::RxList<LinkedinAccountModel>* m_agents;
    const core::Rx<std::optional<LinkedinAccountModel>>* m_selected;
    OnChange m_onChange;
    QWidget* m_card = nullptr;
    QWidget* m_avatarSlot = nullptr;
    QLabel* m_name = nullptr;
    core::Lifetime m_lifetime { this };
};
