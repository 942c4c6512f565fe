#pragma once

// The members of one saved contact list as a desktop table: local search,
// sort by name, e-mail or date added, paging and selection, the call status
// and call remark of each member, and the member's profile on a click.
// Members are loaded once by the ContactListDetailController its binding
// made for the page (page catalogue: "ContactListDetailScreenDesktop",
// argument the list id); the only other server calls are the call-field
// changes. Removing members is not offered: the list API has no member
// removal, and a removal that only hid rows would look done while the
// server kept them.

#include "common_widgets/workspace/dt_saved_list_page.h"

#include <memory>

class ContactListDetailController;

class ContactListDetailScreenDesktop : public DtSavedListPage {
    Q_OBJECT
public:
    ContactListDetailScreenDesktop(ContactListDetailController* controller, qint64 listId, QWidget* parent = nullptr);
    ~ContactListDetailScreenDesktop() override;

    qint64 listId() const;
    ContactListDetailController* controller() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
