#pragma once

// The compact list of the user's LinkedIn leads ("/linkedin-leads"): the
// search with its filter sheet and chips, "Showing N LinkedIn Leads", one
// card per lead with pull-to-refresh and load-more, selection by long press
// or the bar's checklist with the confirmed delete, and each card's chat,
// pause and menu. A tap opens the lead's detail.

#include <QWidget>

#include <memory>

class LinkedinLeadsController;

class LinkedinLeadsScreen : public QWidget {
    Q_OBJECT
public:
    explicit LinkedinLeadsScreen(LinkedinLeadsController* controller, QWidget* parent = nullptr);
    ~LinkedinLeadsScreen() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

namespace LinkedinLeadsBinding {
// A fresh leads controller for the route, registered at once.
void dependencies();
}
