/*
 * Shows the members of one saved lead list in a table and opens a lead's profile from its name
 * cell. The constructor joins the controller, the sorted model and the page's single tab, and only
 * then starts the fetch, so that the members find their table in place when they arrive. Sorting
 * works on the raw record values, while the cells show formatted text with placeholders.
 */
#include "pages/leads/lead_list_detail_desktop.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "controller/lead_list_controller.h"
#include "pages/shared/records/contact_table_format.h"
#include "pages/leads/lead_page_links.h"
#include "utils/empty_text.h"
#include "pages/shared/saved_lists/saved_list_members.h"

#include <QPointer>

namespace {

enum LeadMemberColumn {
    LeadColSelect,
    LeadColName,
    LeadColCompany,
    LeadColEmail,
    LeadColPhone,
    LeadColAddedAt,
    LeadColColumnCount
};

// Entries follow the order of LeadMemberColumn; one left out at the end would compile and give an
// empty column. The constructor writes the widths out again as two sums, 60 + 255 = 315 and 215 +
// 295 + 175 + 201 = 886, so a width changed here has to change there as well.
constexpr DtColumnSpec kLeadMemberColumns[LeadColColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 255 },
    { "Company", "company", 215 },
    { "Email", "email", 295 },
    { "Phone", "phone", 175 },
    { "Added At", "addedAt", 201 },
};

// Names, companies and e-mails are lowered so that "adams" and "Adams" sort together; phone and
// date are compared as stored. A missing value sorts as empty text, not as the "Unknown" or dash
// its cell shows, and an unknown key makes all rows equal.
QString leadMemberSortValue(const LeadListRecord& r, const QString& key)
{
    if (key == u"name")
        return LeadListDetailController::memberName(r).toLower();
    if (key == u"company")
        return memberText(r, &LeadRecordData::companyName).toLower();
    if (key == u"email")
        return memberText(r, &LeadRecordData::email).toLower();
    if (key == u"phone")
        return memberText(r, &LeadRecordData::phone);
    if (key == u"addedAt")
        return r.addedAt.value_or(QString());
    return {};
}

class LeadMembersModel : public SortedMembersModel<LeadListRecord, leadMemberSortValue> {
public:
    explicit LeadMembersModel(QObject* parent)
        : SortedMembersModel(kLeadMemberColumns, LeadColName, parent)
    {
    }

protected:
    QString cellText(const LeadListRecord& r, int column) const override
    {
        switch (column) {
        case LeadColName: {
            const QString name = LeadListDetailController::memberName(r);
            return name.isEmpty() ? QStringLiteral("Unknown") : name;
        }
        case LeadColCompany:
            return orDash(memberText(r, &LeadRecordData::companyName));
        case LeadColEmail:
            return orDash(memberText(r, &LeadRecordData::email));
        case LeadColPhone:
            return orDash(memberText(r, &LeadRecordData::phone));
        case LeadColAddedAt:
            return contact_format::formatAddedAt(r.addedAt.value_or(QString()));
        default:
            return {};
        }
    }
};

} // namespace

struct LeadListDetailScreenDesktop::Private {
    qint64 listId = 0;
    // Not owned here; turns null when the controller is destroyed, and controller() then returns
    // null.
    QPointer<LeadListDetailController> ctrl;
    LeadMembersModel* model = nullptr;
};

LeadListDetailScreenDesktop::LeadListDetailScreenDesktop(
    LeadListDetailController* controller, qint64 listId, QWidget* parent)
    : DtSavedListPage(QStringLiteral("leadListDetailDesktop"), true, parent)
    , d(std::make_unique<Private>())
{
    // The binding made the controller for this page: each opening starts
    // from a fresh load and an empty search.
    Q_ASSERT(controller);
    d->listId = listId;
    d->ctrl = controller;
    d->model = new LeadMembersModel(this);

    Tab members = savedListMembersTab(controller, d->model, QStringLiteral("leads"),
        QStringLiteral("Search by name, email, phone, designation"), [this](int row) {
            const qint64 lead = leadIdOf(d->model->rowAt(row));
            // A member that stands for no lead has nothing to open, so the click is ignored. The
            // page title is the name cell's text, hence "Unknown" for a member without a name.
            if (lead != 0)
                lead_links::openLeadProfile(lead, d->model->index(row, LeadColName).data().toString());
        });
    DtFrozenTableShell* table = showMembers(d->model,
        { QStringLiteral("leadListRecordsTable"), 2, 60 + 255, 215 + 295 + 175 + 201, 52, LeadColName }, members);
    table->setColumnDelegate(LeadColName, new DtAvatarDelegate(28, table));
    QCoro::connect(controller->fetchLeadListDetail(listId), this, [] {});
}

// Defined here because unique_ptr needs the complete Private to delete it, and the header only
// declares that type.
LeadListDetailScreenDesktop::~LeadListDetailScreenDesktop() = default;

QString LeadListDetailScreenDesktop::memberName(const LeadListRecord& record)
{
    return LeadListDetailController::memberName(record);
}

qint64 LeadListDetailScreenDesktop::leadIdOf(const LeadListRecord& record)
{
    // The object id wins when both are set. With object id 0 and a summary whose id is 42 the
    // result is 42; with neither it is 0, which the click handler takes as "no lead".
    if (record.objectId != 0)
        return record.objectId;
    return record.recordData ? record.recordData->id : 0;
}

qint64 LeadListDetailScreenDesktop::listId() const
{
    return d->listId;
}

LeadListDetailController* LeadListDetailScreenDesktop::controller() const
{
    return d->ctrl;
}
