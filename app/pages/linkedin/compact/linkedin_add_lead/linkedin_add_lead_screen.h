#pragma once

// The compact lead search form ("/linkedin-add-lead"): Search or URL, the
// agent, the People/Post switch with "Import CSV" and the keywords (or the
// pasted search address), the collapsible refine card, the Max Results
// counter, the comment tone and after-search mode, and "Search Leads",
// which opens the results page with the form's search.

#include <QWidget>

#include <memory>

class LinkedinAddLeadController;

class LinkedinAddLeadScreen : public QWidget {
    Q_OBJECT
public:
    explicit LinkedinAddLeadScreen(LinkedinAddLeadController* controller, QWidget* parent = nullptr);
    ~LinkedinAddLeadScreen() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

namespace LinkedinAddLeadBinding {
void dependencies();
}
