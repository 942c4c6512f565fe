#pragma once

// Where the contact data layer meets the contacts home controller: after a
// bulk delete or a list change the contact controllers ask the home to
// refresh its active tab, and call-field changes made outside the home go
// through it, so the home lists and an open profile follow.
//
// The home controller installs its two handlers when it starts, tied to its
// own lifetime; until then (and after it closes) a refresh does nothing and
// a call-field change is sent here, with the same toasts.

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>

class ContactHomeHooks {
public:
    using Refresh = std::function<void()>;
    // Sends the change, tells the user, patches the home's lists; true when
    // the server took it. Never throws.
    using UpdateStatus = std::function<QCoro::Task<bool>(qint64 contactId, QString value, bool isCallStatus)>;

    // Replaces any handlers installed before; they go when `owner` is destroyed.
    static void install(QObject* owner, Refresh refresh, UpdateStatus updateStatus);
    static bool isInstalled();

    // Asks the home to reload its active tab and returns at once; false when
    // no home controller is there.
    static bool refreshContacts();
    // Through the home controller when it is there, else `sendContactStatus`.
    static QCoro::Task<bool> updateContactStatus(qint64 contactId, QString value, bool isCallStatus);

    // PUT /contacts/update_call_status/ with only the chosen field, and the
    // toast: "<label> updated!", "Failed to update <label>" or
    // "Error updating <label>", the label being "Call Status" or "Call Remark".
    static QCoro::Task<bool> sendContactStatus(qint64 contactId, QString value, bool isCallStatus);
};
