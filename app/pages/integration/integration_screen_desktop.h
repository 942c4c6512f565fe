#pragma once

// The desktop shell's integrations page: four tabs (LinkedIn agents, Gmail,
// WhatsApp Business, Meta Ads), each showing whether the account is
// connected, with its connect, refresh and disconnect controls. The states
// come from the one IntegrationController (registered here when missing, and
// kept after the page goes), the agents from the LinkedIn area's controller.
// Opening the page shows what the controllers hold; it starts on "LinkedIn".

#include <QWidget>

#include <memory>

class IntegrationController;

class IntegrationScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit IntegrationScreenDesktop(QWidget* parent = nullptr);
    ~IntegrationScreenDesktop() override;

    IntegrationController* controller() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
