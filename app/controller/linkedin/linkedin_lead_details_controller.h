#pragma once

// One LinkedIn lead on its compact detail page: the lead handed over by the
// route ({"lead": the record}; anything else leaves it empty), the texts
// the page shows, and its actions: schedule the invite or the comment,
// pause or resume the agent on it, delete it (once confirmed) and open its
// latest post. A busy flag keeps the invite, comment and pause from running
// over each other and over a delete. After a pause or a delete the leads
// list controller, when one is registered, shows the change too.

#include "controller/linkedin/linkedin_main_controller.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/linkedin/linkedin_leads_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QVariant>

#include <functional>
#include <optional>

class LinkedinLeadDetailsController : public core::Controller {
    Q_OBJECT
public:
    // `arguments` stands in for the route's (tests); none reads the route.
    explicit LinkedinLeadDetailsController(std::optional<QVariant> arguments = std::nullopt);
    ~LinkedinLeadDetailsController() override;

    core::Rx<std::optional<LinkedinLeadModel>> lead;
    core::Rx<bool> isBusy { false };

    // "Mar 5, 2026".
    static QString readableDate(const QDate& date);
    // "9:05 PM"; 0 and 12 both read 12.
    static QString formatTime(const QTime& time);
    // "-" for an empty stage; underscores become spaces and each word
    // starts with a capital ("messaged_1" reads "Messaged 1").
    static QString formatStage(const QString& stage);
    // The texts of an ISO time at local time `now`; "-" when missing or
    // unparsable.
    static QString addedOnText(const std::optional<QString>& iso);
    static QString followUpText(const std::optional<QString>& iso, const QDateTime& now);
    // "5m ago", "3h ago", "Yesterday", "4d ago"; a time ahead of now reads
    // "just now".
    static QString lastContactedText(const std::optional<QString>& iso, const QDateTime& now);

    bool isRunning() const;
    std::optional<LinkedinAccountModel> agent() const;
    QString formattedAddedOn() const;
    QString formattedFollowUp() const;
    QString relativeLastContacted() const;

    QCoro::Task<> scheduleInvite();
    QCoro::Task<> scheduleComment();
    QCoro::Task<> togglePause();
    QCoro::Task<> deleteLead();
    // Opens the latest post in the browser (http and https only).
    void launchLinkedinProfile();

    // The clock of the texts (tests pin it) and the step back after a delete.
    std::function<QDateTime()> now;
    std::function<void()> goBack;

protected:
    void onInit() override;

private:
    QCoro::Task<> schedule(bool invite);

    std::optional<QVariant> m_arguments;
};
