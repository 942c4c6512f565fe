#pragma once

// The saved-list step of the add-leads flow: a list's members as contact
// maps (name, email, title from the member's record data; company_name and
// website empty; records without data skipped), and their import into the
// second-version outreach agent when no callback takes them.

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <optional>

class VendaroV2Controller;

namespace add_via_list {

struct ListContacts {
    bool loaded = false; // false: the list could not be read
    QList<QVariantMap> contacts;
};
QCoro::Task<ListContacts> loadListContacts(qint64 listId);

struct AgentImport {
    bool ok = false; // a reply came without errors
    qsizetype imported = 0; // the reply's `people` when given, else the number sent
};
// Fails at once when `agent` is null.
QCoro::Task<AgentImport> importIntoAgent(QPointer<VendaroV2Controller> agent, QList<QVariantMap> contacts);

} // namespace add_via_list
