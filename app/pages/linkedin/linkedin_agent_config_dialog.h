#pragma once

// The desktop dialog that edits one agent's automation settings: a rail of
// nine sections (two coming soon), the pane of the chosen one, "Close" and
// "Save Changes" (only while something changed). A successful save toasts,
// runs `onSaved` and closes; a refusal toasts the server's text and keeps
// the edits.

#include "models/linkedin/linkedin_agent_model.h"

#include <QWidget>

#include <functional>
#include <memory>

class LinkedinAgentConfigDraft;

class LinkedinAgentConfigDialog : public QWidget {
    Q_OBJECT
public:
    LinkedinAgentConfigDialog(
        const LinkedinAccountModel& agent, std::function<void()> onSaved, QWidget* parent = nullptr);
    ~LinkedinAgentConfigDialog() override;

    // Opens the dialog over the window; nullptr without an overlay host.
    static LinkedinAgentConfigDialog* show(const LinkedinAccountModel& agent, std::function<void()> onSaved);

    LinkedinAgentConfigDraft& draft();
    bool isSaving() const;
    void selectSection(int index);
    int section() const;
    void save();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
