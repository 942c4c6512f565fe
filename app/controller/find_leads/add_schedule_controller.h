#pragma once

// The schedule editor's state: a new schedule (no record) or the edit of
// one, its values as the editor shows them, and its save and delete through
// the find-leads controller, which then holds the reloaded schedule list.
// The page of the route "/find-leads/schedule".

#include "core/controller.h"
#include "core/observable.h"
#include "models/brain/user_icp_model.h"
#include "models/find_leads/find_leads_records.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class FindLeadsController;

class AddScheduleController : public core::Controller {
    Q_OBJECT
public:
    explicit AddScheduleController(std::optional<FindLeadsScheduleModel> schedule = std::nullopt);

    bool isEdit() const { return m_schedule.has_value(); }
    const std::optional<FindLeadsScheduleModel>& schedule() const { return m_schedule; }

    // Every value the editor shows; the name as typed.
    core::Rx<FindLeadsScheduleDraft> draft;
    core::Rx<bool> isSaving { false };

    // The ICPs to run against (the find-leads controller's).
    QList<UserIcpModel> icps() const;
    // "Name (Default)", or nothing when no ICP has the chosen id.
    std::optional<QString> selectedIcpName() const;
    static QString icpLabel(const UserIcpModel& icp);

    void setName(const QString& name);
    void setIcp(qint64 id);
    // A new frequency resets the day to its first option; the same keeps it.
    void setFrequency(const QString& frequency);
    void setDay(const QString& day);
    void setRunTime(QTime time);
    void setCap(qint64 cap);
    void setDestination(const QString& destination);
    void setNotify(bool on);
    void setActive(bool on);

    enum class Outcome { Saved, BlankName, NoIcp, Failed };
    // Validates, sends and reloads the schedule list; toasts as it goes.
    QCoro::Task<Outcome> submit();
    // Deletes the edited schedule; true when it is gone.
    QCoro::Task<bool> remove();

    struct Destination {
        QString label;
        QString value;
        QString icon;
    };
    static QList<Destination> destinations();

protected:
    void onInit() override;

private:
    void change(const std::function<void(FindLeadsScheduleDraft&)>& edit);

    std::optional<FindLeadsScheduleModel> m_schedule;
    QPointer<FindLeadsController> m_flc;
};
