#pragma once

// The compact results of one lead search ("/linkedin-leads-result"): a
// skeleton while the job runs, then one card per found lead with "View
// Profile", "Discard" and "Add" ("Added" once done), or "No Results Found".
// A failed job closes the page (the runner does).

#include "models/linkedin/linkedin_leads_model.h"

#include <QWidget>

#include <functional>
#include <memory>

class LinkedinLeadsResultController;

// One found lead: name, title (else headline), location and degree, the
// profile link, Discard and Add.
class SearchResultTile : public QWidget {
    Q_OBJECT
public:
    SearchResultTile(const LinkedinLeadModel& lead, std::function<void()> onDiscard, std::function<void()> onAdd,
        bool isAdding, bool isAdded, QWidget* parent = nullptr);
};

class LinkedinLeadsResultScreen : public QWidget {
    Q_OBJECT
public:
    explicit LinkedinLeadsResultScreen(LinkedinLeadsResultController* controller, QWidget* parent = nullptr);
    ~LinkedinLeadsResultScreen() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

namespace LinkedinLeadsResultBinding {
// A new runner for the route; it reads the route's search and starts it.
void dependencies();
}
