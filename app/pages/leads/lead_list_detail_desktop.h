#pragma once

// The members of one saved lead list as a desktop table: local search, sort
// by name, company, e-mail, phone or date added, paging and selection, and
// the member's lead profile on a click on its name. Members are loaded once
// by the LeadListDetailController its binding made for the page (page
// catalogue: "LeadListDetailScreenDesktop", argument the list id). Removing
// members is not offered: the list API has no member removal, and a removal
// that only hid rows would look done while the server kept them. Nor is the
// list exported or filtered here: there is no such endpoint for one list.

#include "common_widgets/workspace/dt_saved_list_page.h"

#include <memory>

class LeadListDetailController;
struct LeadListRecord;

class LeadListDetailScreenDesktop : public DtSavedListPage {
    Q_OBJECT
public:
    LeadListDetailScreenDesktop(LeadListDetailController* controller, qint64 listId, QWidget* parent = nullptr);
    ~LeadListDetailScreenDesktop() override;

    // A member's shown name: the trimmed name (or display text) and last
    // name joined by a blank; "" without a summary.
    static QString memberName(const LeadListRecord& record);
    // The lead a member stands for: its object id, else its summary's id; 0 for none.
    static qint64 leadIdOf(const LeadListRecord& record);

    qint64 listId() const;
    LeadListDetailController* controller() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
