/*
 * Shows the members of one saved deal list in a sortable table. The constructor builds the model,
 * wires it and the controller into a members tab, and only then starts the fetch. The static
 * helpers turn a record into its label, deal id and date text, and the model's cells, its sort
 * values and the click handler share them.
 */
#include "pages/deals/deal_list_detail_desktop.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "controller/deal_list_detail_controller.h"
#include "pages/deals/deal_page_links.h"
#include "pages/shared/saved_lists/saved_list_members.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QPointer>

namespace {

// These values index kDealMemberColumns and select the case in cellText, so the enum and the array
// must keep the same order.
enum DealMemberColumn { DealMemberSelect, DealMemberName, DealMemberAddedAt, DealMemberColumnCount };

constexpr DtColumnSpec kDealMemberColumns[DealMemberColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 335 },
    { "Added At", "addedAt", 215 },
};

// Gives the text a row is sorted by. Names are lowered so that case does not matter. Dates keep
// their raw text, since the shown dd/MM/yyyy would order by day first. A missing value or another
// key gives an empty text.
QString dealMemberSortValue(const LeadListRecord& r, const QString& key)
{
    if (key == u"name")
        return DealListDetailScreenDesktop::memberLabel(r.recordData).toLower();
    if (key == u"addedAt")
        return r.addedAt.value_or(QString());
    return {};
}

class DealMembersModel : public SortedMembersModel<LeadListRecord, dealMemberSortValue> {
public:
    explicit DealMembersModel(QObject* parent)
        : SortedMembersModel(kDealMemberColumns, DealMemberName, parent)
    {
    }

protected:
    QString cellText(const LeadListRecord& r, int column) const override
    {
        switch (column) {
        case DealMemberName: {
            const QString label = DealListDetailScreenDesktop::memberLabel(r.recordData);
            // The dash is for display only; the sort value of a nameless member stays empty.
            return label.isEmpty() ? QStringLiteral("—") : label;
        }
        case DealMemberAddedAt:
            return DealListDetailScreenDesktop::addedAtText(r.addedAt);
        default:
            return {};
        }
    }
};

} // namespace

struct DealListDetailScreenDesktop::Private {
    qint64 listId = 0;
    // Turns null if the controller is destroyed first, so controller() can return null.
    QPointer<DealListDetailController> ctrl;
    DealMembersModel* model = nullptr;
};

DealListDetailScreenDesktop::DealListDetailScreenDesktop(
    DealListDetailController* controller, qint64 listId, QWidget* parent)
    : DtSavedListPage(QStringLiteral("dealListDetailDesktop"), true, parent)
    , d(std::make_unique<Private>())
{
    // The binding made the controller for this opening: it never shows
    // another list's members while loading.
    Q_ASSERT(controller);
    d->listId = listId;
    d->ctrl = controller;
    d->model = new DealMembersModel(this);

    Tab members = savedListMembersTab(controller, d->model, QStringLiteral("deals"),
        QStringLiteral("Search by name, email, phone, designation"), [this](int row) {
            const qint64 deal = dealIdOf(d->model->rowAt(row));
            // An id of 0 means there is no deal to open, so the click does nothing. The page title
            // is the text of the name cell.
            if (deal != 0)
                deal_links::openDealProfile(deal, d->model->index(row, DealMemberName).data().toString());
        });
    // 60 + 335 and 215 repeat the widths in kDealMemberColumns; change both together.
    DtFrozenTableShell* table = showMembers(
        d->model, { QStringLiteral("dealListRecordsTable"), 2, 60 + 335, 215, 52, DealMemberName }, members);
    table->setColumnDelegate(DealMemberName, new DtAvatarDelegate(28, table));
    // The task starts running at this call, so the model and table must already be set up.
    QCoro::connect(controller->fetchDealListDetail(listId), this, [] {});
}

// Defined here because unique_ptr needs the complete Private to delete it.
DealListDetailScreenDesktop::~DealListDetailScreenDesktop() = default;

QString DealListDetailScreenDesktop::memberLabel(const std::optional<LeadRecordData>& data)
{
    if (!data)
        return {};
    const QString str = data->displayText.value_or(QString()).trimmed();
    // A display text of blanks only counts as missing, so "  " with the name " Acme " gives
    // "Acme".
    return str.isEmpty() ? data->name.value_or(QString()).trimmed() : str;
}

qint64 DealListDetailScreenDesktop::dealIdOf(const LeadListRecord& record)
{
    // objectId is used only when the record carries no data at all.
    return record.recordData ? record.recordData->id : record.objectId;
}

QString DealListDetailScreenDesktop::addedAtText(const std::optional<QString>& addedAt)
{
    const QString text = addedAt.value_or(QString()).trimmed();
    if (text.isEmpty())
        return QStringLiteral("—");
    const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        return *addedAt;
    // The day is taken after the change to local time: 2025-03-04T20:00:00Z reads 05/03/2025 at
    // UTC+5:30.
    return app_clock::local(at).date().toString(QStringLiteral("dd/MM/yyyy"));
}

qint64 DealListDetailScreenDesktop::listId() const
{
    return d->listId;
}

DealListDetailController* DealListDetailScreenDesktop::controller() const
{
    return d->ctrl;
}
