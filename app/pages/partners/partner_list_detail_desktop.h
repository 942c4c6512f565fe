#pragma once

// The members of one saved partner list as a desktop table: local search,
// sort by name, e-mail or date added, paging and selection, and the
// partner's profile on a click on its name. Members are loaded once by the
// PartnerListDetailController its binding made for the page (page
// catalogue: "PartnerListDetailScreenDesktop", argument the list id).
// Removing members is not offered: the list API has no member removal, and
// a removal that only hid rows would look done while the server kept them.
// Nor is the list exported or filtered: there is no such endpoint.

#include "common_widgets/workspace/dt_saved_list_page.h"

#include <memory>

class PartnerListDetailController;

class PartnerListDetailScreenDesktop : public DtSavedListPage {
    Q_OBJECT
public:
    PartnerListDetailScreenDesktop(PartnerListDetailController* controller, qint64 listId, QWidget* parent = nullptr);
    ~PartnerListDetailScreenDesktop() override;

    qint64 listId() const;
    PartnerListDetailController* controller() const;
    DtRecordTableModel* membersModel() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
