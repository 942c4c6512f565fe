#pragma once

// The compact LinkedIn statistics ("/linkedin-dashboard", the end of the
// agent setup): one scroll of the agent and range pickers, the total card
// (to the leads list), four figure cards, the week's growth banner, the
// first five hot leads, the pipeline bars and the two chart cards. The
// whole page waits behind a spinner while any load runs; a failed first
// load shows its reason with "Retry" instead.

#include <QWidget>

#include <memory>

class LinkedinDashboardController;

class LinkedinDashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit LinkedinDashboardScreen(LinkedinDashboardController* controller, QWidget* parent = nullptr);
    ~LinkedinDashboardScreen() override;
    // "spinner", "failed" or "content".
    QString bodyState() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

namespace LinkedinDashboardBinding {
// Registers the route's dashboard controller (also as the area's main
// controller when none is registered) and the lead menu it opens.
void dependencies();
}
