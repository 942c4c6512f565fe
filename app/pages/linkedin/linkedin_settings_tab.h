#pragma once

// The Settings tab of the desktop LinkedIn home: every agent as a card in a
// grid, narrowed by search, status, connection, pipeline stage and age, with
// each card's switch, Configure, Update and Disconnect.

#include "models/linkedin/linkedin_agent_model.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QWidget>

#include <functional>
#include <memory>

class LinkedinMainController;

namespace linkedin_settings {

inline constexpr int kColumnWidth = 274;
// floor(width / 274) in 1..5.
int columnsFor(int width);
// The numeric counts above 0, in stored order, fractions dropped.
QList<QPair<QString, qint64>> stageCounts(const LinkedinAccountModel& agent);
// The account, stage and time filters of the tab (the controller applied
// its status and search before). The time filter compares `createdAt`; an
// agent without one is kept only under "All time".
QList<LinkedinAccountModel> applyLocalFilters(const QList<LinkedinAccountModel>& agents, const QString& account,
    const QString& stage, const QString& time, const QDateTime& now);
// "Daily Leads: " and the cap, or the invite limit when the cap is 0.
QString dailyLeadsText(const LinkedinAccountModel& agent);

} // namespace linkedin_settings

class LinkedinSettingsTab : public QWidget {
    Q_OBJECT
public:
    // `configure` opens the configuration dialog for an agent.
    LinkedinSettingsTab(LinkedinMainController* controller, std::function<void(const LinkedinAccountModel&)> configure,
        QWidget* parent = nullptr);
    ~LinkedinSettingsTab() override;

    int columns() const;
    // The width the grid is laid out in.
    int gridWidth() const;
    QString accountFilter() const;
    QString stageFilter() const;
    QString timeFilter() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
