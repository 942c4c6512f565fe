/*
 * Shows the members of one saved list as a table and opens a member's company profile from its
 * row. The constructor builds the model, ties it to the controller through the members tab, sets
 * up the table and only then starts the fetch. For each record the model supplies two texts, the
 * one a cell shows and the one its column sorts by, and both follow the same set of columns.
 */
#include "pages/companies/company_list_detail_desktop.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "controller/company_list_controller.h"
#include "core/service_locator.h"
#include "pages/companies/profile/company_profile_screen_desktop.h"
#include "pages/shared/records/contact_table_format.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/shell/desktop_page_registry.h"
#include "utils/empty_text.h"
#include "pages/shared/saved_lists/saved_list_members.h"

#include <QPointer>

namespace {

enum CompanyListDetailColumn {
    CompanyColSelect,
    CompanyColName,
    CompanyColEmail,
    CompanyColContact,
    CompanyColAddedAt,
    CompanyColColumnCount
};

// Entries stand in the order of the enum, which numbers the columns. The middle text is the key
// companyMemberSortValue tests for, so a renamed key must change in both places.
constexpr DtColumnSpec kCompanyListDetailColumns[CompanyColColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 275 },
    { "Email", "email", 295 },
    { "Contact Person", "contact", 195 },
    { "Added At", "addedAt", 195 },
};

// Names, e-mails and contacts are lower-cased so that letter case does not decide the order. The
// date sorts by its stored text, not by the formatted one the cell shows.
QString companyMemberSortValue(const CompanyListRecord& r, const QString& key)
{
    if (key == u"name")
        return memberText(r, &CompanyRecordData::name).toLower();
    if (key == u"email")
        return memberText(r, &CompanyRecordData::email).toLower();
    if (key == u"contact")
        return memberText(r, &CompanyRecordData::contactPerson).toLower();
    if (key == u"addedAt")
        return r.addedAt.value_or(QString());
    return {};
}

class CompanyRecordsModel : public SortedMembersModel<CompanyListRecord, companyMemberSortValue> {
public:
    explicit CompanyRecordsModel(QObject* parent)
        : SortedMembersModel(kCompanyListDetailColumns, CompanyColName, parent)
    {
    }

protected:
    QString cellText(const CompanyListRecord& r, int column) const override
    {
        switch (column) {
        case CompanyColName:
            return orDash(memberText(r, &CompanyRecordData::name));
        case CompanyColEmail:
            return orDash(memberText(r, &CompanyRecordData::email));
        case CompanyColContact:
            return orDash(memberText(r, &CompanyRecordData::contactPerson));
        case CompanyColAddedAt:
            return contact_format::formatAddedAt(r.addedAt.value_or(QString()));
        default:
            return {};
        }
    }
};

} // namespace

struct CompanyListDetailScreenDesktop::Private {
    qint64 listId = 0;
    // Turns null when the controller is destroyed, so controller() can return null.
    QPointer<CompanyListDetailController> ctrl;
    CompanyRecordsModel* model = nullptr;
};

CompanyListDetailScreenDesktop::CompanyListDetailScreenDesktop(
    CompanyListDetailController* controller, qint64 listId, QWidget* parent)
    : DtSavedListPage(QStringLiteral("companyListDetailDesktop"), false, parent)
    , d(std::make_unique<Private>())
{
    Q_ASSERT(controller);
    d->listId = listId;
    d->ctrl = controller;
    d->model = new CompanyRecordsModel(this);

    Tab members = savedListMembersTab(controller, d->model, QStringLiteral("companies"),
        QStringLiteral("Search by name, email, contact person"), [this](int row) {
            const CompanyListRecord& r = d->model->rowAt(row);
            // An id of 0 means there is no profile to open, and the click does nothing.
            const qint64 id = companyIdOf(r.recordData ? r.recordData->id : 0, r.recordData.has_value(), r.objectId);
            if (id != 0)
                CompanyProfileScreenDesktop::open(id, false, orDash(memberText(r, &CompanyRecordData::name)));
        });
    // The widths repeat the column table: 60 + 275 = 335 for the first two columns, 295 + 195 +
    // 195 = 685 for the other three. A width changed there must change here too.
    DtFrozenTableShell* table = showMembers(d->model,
        { QStringLiteral("companyListRecordsTable"), 2, 60 + 275, 295 + 195 + 195, 52, CompanyColName }, members);
    table->setColumnDelegate(CompanyColName, new DtAvatarDelegate(28, table));
    // Started last, when the model and table are ready for the rows.
    QCoro::connect(controller->fetchCompanyListDetail(listId), this, [] {});
}

CompanyListDetailScreenDesktop::~CompanyListDetailScreenDesktop() = default;

void CompanyListDetailScreenDesktop::open(qint64 listId, const QString& title)
{
    contact_links::openRecordPage(
        QStringLiteral("CompanyListDetailScreenDesktop"), listId, QString::number(listId), title);
}

// A summary that is present decides even when its id is 0: (0, true, 42) gives 0, while (0, false,
// 42) gives 42.
qint64 CompanyListDetailScreenDesktop::companyIdOf(qint64 summaryId, bool hasSummary, qint64 objectId)
{
    return hasSummary ? summaryId : objectId;
}

qint64 CompanyListDetailScreenDesktop::listId() const
{
    return d->listId;
}

CompanyListDetailController* CompanyListDetailScreenDesktop::controller() const
{
    return d->ctrl;
}
