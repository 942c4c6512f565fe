#pragma once

// One saved list with its members: the load, a local search over the
// members' name, e-mail, phone and title, and the change of a member's call
// status or call remark. A change shows at once, is sent to the server and
// is rolled back when the server refuses it.

#include "controller/list/held_list_load.h"
#include "core/text_editing_controller.h"
#include "core/controller.h"
#include "core/held_list.h"
#include "core/observable.h"
#include "models/contact/contact_list_detail.h"
#include "utils/load_slot.h"

#include <QCoroTask>

#include <optional>

class ContactListDetailController : public core::Controller {
    Q_OBJECT
public:
    ContactListDetailController();

    core::Rx<std::optional<ContactListDetail>> detail;
    // The members, their search, selection and failure.
    core::HeldList<ListRecord> members;
    core::Rx<bool>& isLoading = members.state.isLoading;
    core::Rx<QString>& errorMessage = members.state.error;
    core::Rx<QString>& searchQuery = members.state.searchText;
    TextEditingController searchController;
    // All members, or those matching the search.
    core::RxList<ListRecord>& records = members.state.rows;

    // A second load of the same list while one runs is dropped; a load of
    // another list supersedes it.
    QCoro::Task<> fetchContactListDetail(qint64 listId);
    void onSearchChanged(const QString& text);
    // True when the server took the change.
    QCoro::Task<bool> updateRecordCallField(qint64 recordId, qint64 contactId, QString newValue, bool isCallStatus);

protected:
    void onClose() override;

private:
    // The value it replaced, when the member was found with record data.
    std::optional<std::optional<QString>> patchRecordCallField(
        qint64 recordId, const std::optional<QString>& value, bool isCallStatus);

    HeldListLoad<ListRecord> m_load { members, [this](qint64 id) { return fetchContactListDetail(id); } };
    quint64 m_changeSerial = 0;
};
