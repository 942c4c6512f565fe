#pragma once

// The members of one saved company list as a desktop table: local search,
// sort by name, e-mail, contact person or date added, paging, selection and
// the member's profile on a click of its name. Members are loaded once by
// the CompanyListDetailController its binding made for the page (page
// catalogue: "CompanyListDetailScreenDesktop", argument the list id).
// Removing members is not offered: the list API has no member removal, and
// a removal that only hid rows would look done while the server kept them.

#include "common_widgets/workspace/dt_saved_list_page.h"

#include <memory>

class CompanyListDetailController;

class CompanyListDetailScreenDesktop : public DtSavedListPage {
    Q_OBJECT
public:
    CompanyListDetailScreenDesktop(CompanyListDetailController* controller, qint64 listId, QWidget* parent = nullptr);
    ~CompanyListDetailScreenDesktop() override;

    qint64 listId() const;
    CompanyListDetailController* controller() const;

    // Opens the list's page on the desktop page stack.
    static void open(qint64 listId, const QString& title);

    // The profile a member opens: its summary's id, else its object id.
    static qint64 companyIdOf(qint64 summaryId, bool hasSummary, qint64 objectId);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
