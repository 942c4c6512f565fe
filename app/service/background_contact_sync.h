#pragma once

// The background contact-sync entry point: what one run of the
// "contactSyncTask" background task does. No background-task service is
// registered on this desktop, so nothing calls it; it is kept runnable (and
// tested) for when one is.

#include <QCoroTask>
#include <QString>

namespace background_contact_sync {

inline constexpr char kTaskName[] = "contactSyncTask";

// Counts the run, then reads and uploads the address book through the
// contact-sync service. False for any other task name.
QCoro::Task<bool> handleTask(QString taskName);

} // namespace background_contact_sync
