/*
 * Shows the members of one saved partner list in a table with frozen and scrolling columns.
 * PartnerMembersModel turns each record into cell texts and sort values, and the page connects it
 * to the controller through the members tab, which also carries the search and the opening of a
 * row. The constructor sets up model, tab and table first and starts the one fetch of the list
 * last.
 */
#include "pages/partners/partner_list_detail_desktop.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "controller/partner_list_controller.h"
#include "core/service_locator.h"
#include "pages/partners/partners_table_model.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/shared/saved_lists/saved_list_members.h"
#include "utils/empty_text.h"

#include <QPointer>

namespace {

// The values index kPartnerMemberColumns, so a column has to be added at the same position in
// both; PartnerColCount gives the array its size.
enum PartnerMemberColumn { PartnerColSelect, PartnerColName, PartnerColEmail, PartnerColAddedAt, PartnerColCount };

// The second text is the sort key that partnerMemberSortValue() tests; the selection column has
// none. The widths are repeated as sums in showMembers() below and have to change together with
// it.
constexpr DtColumnSpec kPartnerMemberColumns[PartnerColCount] = {
    { "", "", 60 },
    { "Name", "name", 295 },
    { "Email", "email", 375 },
    { "Added At", "addedAt", 227 },
};

// Name and e-mail are lower-cased so that "adam" and "Zoe" sort without regard to case. The date
// sorts by the stored createdOn text, not by the short form in the cell. An unknown key gives the
// same empty value for each record.
QString partnerMemberSortValue(const PartnerRecord& r, const QString& key)
{
    if (key == u"name")
        return memberText(r, &PartnerRecordData::name).toLower();
    if (key == u"email")
        return memberText(r, &PartnerRecordData::email).toLower();
    if (key == u"addedAt")
        return r.createdOn.value_or(QString());
    return {};
}

// The sort function is a template argument of the base, which leaves only the cell texts to supply
// here.
class PartnerMembersModel : public SortedMembersModel<PartnerRecord, partnerMemberSortValue> {
public:
    explicit PartnerMembersModel(QObject* parent)
        : SortedMembersModel(kPartnerMemberColumns, PartnerColName, parent)
    {
    }

protected:
    QString cellText(const PartnerRecord& r, int column) const override
    {
        switch (column) {
        case PartnerColName:
            return orDashIfBlank(memberText(r, &PartnerRecordData::name));
        case PartnerColEmail:
            return orDashIfBlank(memberText(r, &PartnerRecordData::email));
        case PartnerColAddedAt:
            return PartnersTableModel::shortDate(r.createdOn.value_or(QString()));
        // Reached by the selection column, which has no text of its own.
        default:
            return {};
        }
    }
};

} // namespace

struct PartnerListDetailScreenDesktop::Private {
    qint64 listId = 0;
    // Not owned by the page; once the controller is gone, controller() returns null.
    QPointer<PartnerListDetailController> ctrl;
    PartnerMembersModel* model = nullptr;
};

PartnerListDetailScreenDesktop::PartnerListDetailScreenDesktop(
    PartnerListDetailController* controller, qint64 listId, QWidget* parent)
    : DtSavedListPage(QStringLiteral("partnerListDetailDesktop"), false, parent)
    , d(std::make_unique<Private>())
{
    Q_ASSERT(controller);
    d->listId = listId;
    d->ctrl = controller;
    d->model = new PartnerMembersModel(this);

    Tab members = savedListMembersTab(controller, d->model, QStringLiteral("records"),
        QStringLiteral("Search by name, email, phone, designation"), [this](int row) {
            const PartnerRecord& r = d->model->rowAt(row);
            // An objectId of 0 names no partner to open, so a click on such a row does nothing.
            if (r.objectId == 0)
                return;
            // The title is the cell's display text, so a blank name arrives as the dash cellText()
            // puts there.
            contact_links::openFreshPage(QStringLiteral("PartnerProfileScreenDesktop"), QString::number(r.objectId),
                d->model->index(row, PartnerColName).data().toString());
        });
    // Captures a guarded pointer and not the page, so a search arriving after the controller is
    // gone is dropped.
    members.search = [c = QPointer<PartnerListDetailController>(controller)](const QString& text) {
        if (c)
            c->onSearchChanged(text);
    };
    // Two frozen columns of 60 + 295 = 355 and two scrolling ones of 375 + 227 = 602, matching the
    // column specs above.
    DtFrozenTableShell* table = showMembers(
        d->model, { QStringLiteral("partnerListRecordsTable"), 2, 60 + 295, 375 + 227, 52, PartnerColName }, members);
    table->setColumnDelegate(PartnerColName, new DtAvatarDelegate(28, table));
    // Started last, when table and search are already connected. The empty continuation means that
    // nothing here waits for the result.
    QCoro::connect(controller->fetchListDetail(listId), this, [] {});
}

PartnerListDetailScreenDesktop::~PartnerListDetailScreenDesktop() = default;

qint64 PartnerListDetailScreenDesktop::listId() const
{
    return d->listId;
}

PartnerListDetailController* PartnerListDetailScreenDesktop::controller() const
{
    return d->ctrl;
}

DtRecordTableModel* PartnerListDetailScreenDesktop::membersModel() const
{
    return d->model;
}
