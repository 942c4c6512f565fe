#pragma once

// The compact detail of one agent ("/agent-detail"): the agent the area's
// controller holds in `agentDetail`, refreshed once when the page opens,
// with its switch, limits, pipeline counts, Configure and Disconnect.

#include <QAbstractButton>
#include <QWidget>

#include <memory>

class LinkedinMainController;

// The full-width icon-and-label button; destructive wins over primary.
class ActionButton : public QAbstractButton {
    Q_OBJECT
public:
    ActionButton(const QString& icon, const QString& label, bool destructive, bool primary, QWidget* parent = nullptr);
    QColor fill() const;
    QColor border() const;
    QColor ink() const;
    QSize sizeHint() const override { return { 140, 44 }; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
    bool m_destructive;
    bool m_primary;
};

class AgentDetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit AgentDetailScreen(LinkedinMainController* controller, QWidget* parent = nullptr);
    ~AgentDetailScreen() override;
    // "spinner", "missing" or "agent".
    QString bodyState() const;

private:
    void rebuild();
    struct Private;
    std::unique_ptr<Private> d;
};

namespace AgentDetailBinding {
void dependencies();
}
