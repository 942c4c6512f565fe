#pragma once

// The setup wizard of a newly connected LinkedIn agent ("/agent-setup"):
// a view over `AgentController` showing one of four steps, rebuilt when the
// step changes. It is pushed above the shell, so its first back returns
// there; its review replaces it with the LinkedIn dashboard.

#include <QAbstractButton>
#include <QWidget>

#include <memory>

class AgentController;
struct AccountAgeOption;

class SetupProgressBar : public QWidget {
    Q_OBJECT
public:
    SetupProgressBar(int currentStep, int totalSteps, QWidget* parent = nullptr);
    int filledSegments() const { return m_current; }
    QSize sizeHint() const override { return { 200, 6 }; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_current;
    int m_total;
};

class AgentScreen : public QWidget {
    Q_OBJECT
public:
    explicit AgentScreen(AgentController* controller, QWidget* parent = nullptr);
    ~AgentScreen() override;

    QWidget* stepBody() const;

private:
    void buildStep(int step);
    struct Private;
    std::unique_ptr<Private> d;
};

namespace AgentBinding {
void dependencies();
}
