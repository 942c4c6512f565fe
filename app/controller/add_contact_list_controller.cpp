/*
 * Backs a screen where master contacts are picked and handed on, either to a callback from the
 * route or to the VendaroV2Controller. onInit settles both the destination and the source of the
 * rows, and the other methods rely on those choices. The id lists carry the state of an add:
 * selectedIds holds the ticks, addingIds and isAdding mark work under way, and addedIds blocks a
 * second hand-over. Both add coroutines build payloads, await the destination, check that the
 * controller still exists and only then touch its state again.
 */
#include "controller/add_contact_list_controller.h"

#include "controller/master_contacts_controller.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/toast.h"

#include <QStringList>

void AddContactListController::onInit()
{
    const QVariant argument = core::Navigator::instance().arguments();
    if (argument.metaType() == QMetaType::fromType<ImportCallback>())
        m_onImport = argument.value<ImportCallback>();
    // The callback wins: the agent is looked up only without one. With neither, m_agent stays null
    // and an add ends in the failure toast, because an empty reply counts as failed.
    if (!m_onImport && core::isRegistered<VendaroV2Controller>())
        m_agent = core::find<VendaroV2Controller>();

    auto& locator = core::ServiceLocator::instance();
    if (locator.isRegistered<MasterContactsController>()) {
        // One created now loads its first page as it starts; one already
        // running is asked afresh for this screen.
        const bool running = locator.isPrepared<MasterContactsController>();
        // `running` has to be read before this call, since find may create the controller and the
        // difference would be lost.
        m_contactsCtrl = locator.find<MasterContactsController>();
        if (m_contactsCtrl && running)
            QCoro::connect(m_contactsCtrl->fetchMasterContacts(), this, [] {});
    } else {
        // A new one loads its first page as it starts: one request, not two
        // (a second would supersede the first and hide how it ended).
        m_contactsCtrl = locator.put(std::make_unique<MasterContactsController>());
        // Remembered so that onClose removes only a controller put here; one registered elsewhere
        // stays in the locator.
        m_ownsContactsCtrl = true;
    }
}

MasterContactsController* AddContactListController::contactsController() const
{
    return m_contactsCtrl;
}

void AddContactListController::onClose()
{
    if (m_ownsContactsCtrl)
        core::ServiceLocator::instance().remove<MasterContactsController>();
}

// addSelected draws its rows from this list, so a ticked contact that is filtered out here is not
// sent.
QList<ContactData> AddContactListController::visibleContacts() const
{
    if (!m_contactsCtrl)
        return {};
    const QList<ContactData>& all = m_contactsCtrl->contacts.state.rows.value();
    if (showAll())
        return all;
    QList<ContactData> out;
    for (const ContactData& c : all)
        if (!c.email.isEmpty())
            out.append(c);
    return out;
}

void AddContactListController::loadMore()
{
    if (m_contactsCtrl)
        QCoro::connect(m_contactsCtrl->fetchMasterContacts(true), this, [] {});
}

void AddContactListController::toggleSelect(qint64 id)
{
    selectedIds.toggle(id);
}

void AddContactListController::clearSelected()
{
    selectedIds.clear();
}

// An absent optional becomes an empty string, so the payload has the same six keys for any
// contact.
json::Object AddContactListController::toPayload(const ContactData& c)
{
    json::Object o { { "name", json::toJsonString(fullName(c)) }, { "email", json::toJsonString(c.email) },
        { "title", json::toJsonString(c.title) },
        { "company_name", json::toJsonString(c.businessName.value_or(QString())) },
        { "linkedin_url", json::toJsonString(c.personLinkedinUrl.value_or(QString())) },
        { "website", json::toJsonString(c.websiteUrl.value_or(QString())) } };
    return o;
}

// Trimming removes the joining space when one part is empty: "Ann" with no last name gives "Ann",
// not "Ann ".
QString AddContactListController::fullName(const ContactData& c)
{
    return QString(c.name + u' ' + c.lastName).trimmed();
}

// Takes the first two words, not the first and last: "Ann Marie Lee" gives "AM", "Ann" gives "A",
// and a blank name gives "?".
QString AddContactListController::initials(const ContactData& c)
{
    const QStringList parts = fullName(c).split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    QString out = parts.size() == 1 ? parts.front().left(1) : parts.at(0).left(1) + parts.at(1).left(1);
    return out.toUpper();
}

bool AddContactListController::importSucceeded(const std::optional<json::Object>& reply)
{
    if (!reply)
        return false;
    const json::Array* errors = json::Reader(*reply).array("errors");
    return !errors || errors->empty();
}

QCoro::Task<> AddContactListController::addSelected()
{
    if (isAdding.peek() || selectedIds.peek().isEmpty())
        co_return;
    QList<ContactData> rows;
    for (const ContactData& c : visibleContacts())
        if (selectedIds.peek().contains(c.id) && !addedIds.peek().contains(c.id))
            rows.append(c);
    // Returns before isAdding is raised, so nothing has to be undone when all ticked contacts are
    // already added or not visible.
    if (rows.isEmpty())
        co_return;
    // Becomes null if the controller is destroyed while the coroutine is suspended, so it is
    // tested after each co_await before any member is used.
    QPointer<AddContactListController> self(this);
    isAdding = true;
    QList<json::Object> payloads;
    for (const ContactData& c : rows)
        payloads.append(toPayload(c));

    if (m_onImport) {
        // The copy lives in the coroutine frame, so the callable and its captures survive even if
        // the controller, and m_onImport with it, goes during the await.
        auto callback = m_onImport;
        const bool taken = co_await callback(std::move(payloads));
        if (!self)
            co_return;
        if (taken)
            for (const ContactData& c : rows)
                addedIds.append(c.id);
        // The ticks go and isAdding falls whatever the callback answered; only addedIds depends on
        // `taken`.
        selectedIds.clear();
        isAdding = false;
        co_return;
    }

    std::optional<json::Object> reply;
    if (m_agent)
        reply = co_await m_agent->importContacts(std::move(payloads));
    if (!self)
        co_return;
    const bool ok = importSucceeded(reply);
    if (ok)
        for (const ContactData& c : rows)
            addedIds.append(c.id);
    selectedIds.clear();
    isAdding = false;
    if (!ok) {
        customSnackBar(QStringLiteral("Failed to add contacts"), ToastType::failed);
        co_return;
    }
    // Dereferencing is valid here because importSucceeded is false for an empty reply. The
    // server's integer count is preferred; without one the rows sent are counted, so three rows
    // give "3 contacts added".
    const json::Value* people = json::Reader(*reply).get("people");
    const qint64 count = people && people->is_int64() ? people->get_int64() : qint64(rows.size());
    customSnackBar(QString::number(count) + QStringLiteral(" contact") + (count == 1 ? QString() : QStringLiteral("s"))
            + QStringLiteral(" added"),
        ToastType::success);
}

// Progress is kept per id, so different contacts can be added at the same time while a repeated
// call for one of them returns at once. `contact` is taken by value because it is read again after
// the await.
QCoro::Task<> AddContactListController::addContact(ContactData contact)
{
    const qint64 id = contact.id;
    if (addingIds.peek().contains(id) || addedIds.peek().contains(id))
        co_return;
    QPointer<AddContactListController> self(this);
    addingIds.append(id);
    QList<json::Object> payload { toPayload(contact) };

    if (m_onImport) {
        auto callback = m_onImport;
        const bool taken = co_await callback(std::move(payload));
        if (!self)
            co_return;
        addingIds.removeIf([id](qint64 v) { return v == id; });
        if (taken)
            addedIds.append(id);
        co_return;
    }

    std::optional<json::Object> reply;
    if (m_agent)
        reply = co_await m_agent->importContacts(std::move(payload));
    if (!self)
        co_return;
    addingIds.removeIf([id](qint64 v) { return v == id; });
    if (!importSucceeded(reply)) {
        customSnackBar(QStringLiteral("Failed to add contact"), ToastType::failed);
        co_return;
    }
    addedIds.append(id);
    const QString name = fullName(contact);
    customSnackBar((name.isEmpty() ? QStringLiteral("Contact") : name) + QStringLiteral(" added"), ToastType::success);
}
