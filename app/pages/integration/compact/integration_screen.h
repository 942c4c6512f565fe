#pragma once

// The phone-width integrations page (/integration): the Gmail connection
// alone. It shows the connected account with its aliases, refreshes the
// state and disconnects; "Connect to Email" opens the calendar connect
// sheet. Every Gmail fetch shows the full-page spinner, and coming back to
// the application refreshes the state (beside the controller's own reload).

#include <QWidget>

#include <memory>

class IntegrationController;

class IntegrationScreen : public QWidget {
    Q_OBJECT
public:
    explicit IntegrationScreen(QWidget* parent = nullptr);
    ~IntegrationScreen() override;

    IntegrationController* controller() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
