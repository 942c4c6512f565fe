#pragma once

// The Assigned Leads tab of a member profile (a team member or a partner):
// the leads its controller's record list holds for the member, sorted and
// paged here without asking the server, each with an action to take it away
// from the member. A failed load shows its reason with a Refresh.

#include "controller/list/record_list.h"
#include "models/lead/lead_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace member_leads {

// What the tab reads and asks; nothing is read once `owner` is gone.
struct Source {
    QPointer<QObject> owner;
    RecordList<Lead>* leads = nullptr;
    // Takes the lead away from the member; true when the server did.
    std::function<QCoro::Task<bool>(qint64 leadId)> unassign;
    // The object name of the page that shows the tab's snack bars.
    QString pageName;
};

// The source of a controller with the profile's lead fields.
template <class Controller>
Source sourceOf(Controller* c, std::function<QCoro::Task<bool>(qint64)> unassign, QString pageName)
{
    return { c, &c->assignedLeads, std::move(unassign), std::move(pageName) };
}

QWidget* buildAssignedLeadsBody(Source source);

// The first name and the last name, trimmed; "—" when both are blank.
QString fullName(const Lead& lead);
// City, state and country, the blank ones left out, joined with ", ".
QString location(const Lead& lead);
// "dd MMM yyyy, HH:mm" in local time; "—" for "", an unparsable text as it is.
QString createdText(const QString& text);

} // namespace member_leads
