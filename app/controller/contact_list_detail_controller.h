#pragma once

// One saved list with its members: the load, a local search over the
// members' name, e-mail, phone and title, and the change of a member's call
// status or call remark. A change shows at once, is sent to the server and
// is rolled back when the server refuses it.

#include "core/text_editing_controller.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/contact/contact_list_detail.h"
#include "utils/load_slot.h"

#include <QCoroTask>

#include <optional>

class ContactListDetailController : public core::Controller {
    Q_OBJECT
public:
    core::Rx<std::optional<ContactListDetail>> detail;
    core::Rx<bool> isLoading { false };
    core::Rx<QString> errorMessage;
    core::Rx<QString> searchQuery;
    TextEditingController searchController;
    core::RxList<ListRecord> records; // all members, or those matching the search

    // A second load of the same list while one runs is dropped; a load of
    // another list supersedes it.
    QCoro::Task<> fetchContactListDetail(qint64 listId);
    void onSearchChanged(const QString& text);
    // True when the server took the change.
    QCoro::Task<bool> updateRecordCallField(qint64 recordId, qint64 contactId, QString newValue, bool isCallStatus);

protected:
    void onClose() override;

private:
    void filterRecords();
    // The value it replaced, when the member was found with record data.
    std::optional<std::optional<QString>> patchRecordCallField(
        qint64 recordId, const std::optional<QString>& value, bool isCallStatus);

    LoadSlot m_load;
    quint64 m_changeSerial = 0;
};
