#pragma once

// The shared select-contacts screen (/add-contact-list): master contacts as
// cards, added one at a time or ticked and added together. With a callback
// in the route argument the chosen contacts go to it; without one they are
// imported into the second-version outreach agent.

#include "core/controller.h"
#include "core/observable.h"
#include "models/contact/contact_model.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>

class MasterContactsController;
class VendaroV2Controller;

class AddContactListController : public core::Controller {
    Q_OBJECT
public:
    // Completes with true when the caller took the contacts.
    using ImportCallback = std::function<QCoro::Task<bool>(QList<json::Object> contacts)>;

    core::RxList<qint64> addedIds;
    core::RxList<qint64> addingIds;
    core::RxList<qint64> selectedIds;
    core::Rx<bool> isAdding { false };

    bool showAll() const { return bool(m_onImport); }
    bool ownsContactsCtrl() const { return m_ownsContactsCtrl; }
    MasterContactsController* contactsController() const;

    // The master contacts loaded so far; without a callback only those with an e-mail.
    QList<ContactData> visibleContacts() const;
    void loadMore();
    void toggleSelect(qint64 id);
    void clearSelected();
    QCoro::Task<> addSelected();
    QCoro::Task<> addContact(ContactData contact);

    // name, email, title, company_name, linkedin_url, website.
    static json::Object toPayload(const ContactData& contact);
    static QString fullName(const ContactData& contact);
    static QString initials(const ContactData& contact);

protected:
    void onInit() override;
    void onClose() override;

private:
    // The reply of an import counts as success when it has no errors.
    static bool importSucceeded(const std::optional<json::Object>& reply);

    ImportCallback m_onImport;
    QPointer<VendaroV2Controller> m_agent;
    QPointer<MasterContactsController> m_contactsCtrl;
    bool m_ownsContactsCtrl = false;
};

Q_DECLARE_METATYPE(AddContactListController::ImportCallback)
