/*
 * Shows the members of one saved contact list and lets the user change the call status and call
 * remark of each. The model turns each ListRecord into cell texts and sort values, and the
 * delegates paint the two call columns as chips. A chosen chip value goes from the delegate's
 * signal to chooseCall, which passes it to the controller. The chip options come from HomeOptions
 * and are refreshed whenever its lists change. The constructor wires all of this before it starts
 * the fetch of the members.
 */
#include "pages/contacts/contact_list_detail_desktop.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_option_chip_delegate.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "controller/contact_list_detail_controller.h"
#include "controller/home_options.h"
#include "core/service_locator.h"
#include "pages/shared/records/contact_table_format.h"
#include "pages/shell/contact_page_links.h"
#include "utils/empty_text.h"
#include "pages/shared/saved_lists/saved_list_members.h"

#include <QPointer>

namespace {

// The values index kListDetailColumns, so both must keep the same order.
enum ContactListDetailColumn {
    ContactColSelect,
    ContactColName,
    ContactColEmail,
    ContactColAddedAt,
    ContactColCallStatus,
    ContactColCallRemark,
    ContactColColumnCount
};

// Header, sort key and width of each column. A column with an empty key has no sort value in
// contactMemberSortValue.
constexpr DtColumnSpec kListDetailColumns[ContactColColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 295 },
    { "Email", "email", 375 },
    { "Added At", "addedAt", 215 },
    { "Call Status", "", 175 },
    { "Call Remark", "", 191 },
};

// 0 stands for a member without a contact. The call cells and the row click both test for it.
qint64 contactIdOf(const ListRecord& r)
{
    return r.recordData ? r.recordData->id : 0;
}

QString contactMemberSortValue(const ListRecord& r, const QString& key)
{
    // Names and e-mails are lowered so that case does not affect the order: "adam" sorts before
    // "Bob".
    if (key == u"name")
        return memberText(r, &RecordData::name).toLower();
    if (key == u"email")
        return memberText(r, &RecordData::email).toLower();
    // Sorts on the stored text, not on the formatted date shown in the cell.
    if (key == u"addedAt")
        return r.addedAt.value_or(QString());
    return {};
}

class RecordsModel : public SortedMembersModel<ListRecord, contactMemberSortValue> {
public:
    explicit RecordsModel(QObject* parent)
        : SortedMembersModel(kListDetailColumns, ContactColName, parent)
    {
    }

protected:
    QString cellText(const ListRecord& r, int column) const override
    {
        // Members without a contact show "—" in the call cells, not a chip.
        const bool hasContact = contactIdOf(r) != 0;
        switch (column) {
        case ContactColName:
            return orDash(memberText(r, &RecordData::name));
        case ContactColEmail:
            return orDash(memberText(r, &RecordData::email));
        case ContactColAddedAt:
            return contact_format::formatAddedAt(r.addedAt.value_or(QString()));
        case ContactColCallStatus:
            // CallCellDelegate recognises a member without a contact by this exact dash, so the
            // character must stay the same in both places. A contact with no status yet gives an
            // empty text instead, and so keeps its chip.
            return hasContact ? memberText(r, &RecordData::callStatus) : QStringLiteral("—");
        case ContactColCallRemark:
            return hasContact ? memberText(r, &RecordData::callRemark) : QStringLiteral("—");
        default:
            return {};
        }
    }
};

// Call cells of members without a contact show "—" as plain text, not a chip.
class CallCellDelegate : public DtOptionChipDelegate {
public:
    using DtOptionChipDelegate::DtOptionChipDelegate;

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        if (i.data(Qt::DisplayRole).toString() == QStringLiteral("—")) {
            // Calls the base of the chip delegate directly, skipping the chip painting.
            DtCellDelegate::paintContent(p, o, i);
            return;
        }
        DtOptionChipDelegate::paintContent(p, o, i);
    }
    // Returning false for a dash cell keeps the chip delegate from seeing the event, so no value
    // can be chosen for a member without a contact.
    bool editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem& o, const QModelIndex& i) override
    {
        if (i.data(Qt::DisplayRole).toString() == QStringLiteral("—"))
            return false;
        return DtOptionChipDelegate::editorEvent(e, m, o, i);
    }
};

CallCellDelegate* callCellDelegate(const QString& placeholder, QObject* parent)
{
    DtOptionChipConfig c;
    c.placeholder = placeholder;
    c.tooltip = QStringLiteral("Change ") + placeholder;
    return new CallCellDelegate(c, parent);
}

} // namespace

// The raw pointers are owned through Qt parents: the model by the page, the delegates by the
// table. The controller is held weakly and may become null while the page lives.
struct ContactListDetailScreenDesktop::Private {
    ContactListDetailScreenDesktop* q = nullptr;
    qint64 listId = 0;
    QPointer<ContactListDetailController> ctrl;
    RecordsModel* model = nullptr;
    DtFrozenTableShell* table = nullptr;
    CallCellDelegate* status = nullptr;
    CallCellDelegate* remark = nullptr;

    void updateCallOptions()
    {
        auto* home = HomeOptions::find();
        if (!home)
            return;
        status->setOptions(DtChipOption::fromOptions(home->callStatusList.peek()));
        remark->setOptions(DtChipOption::fromOptions(home->callRemarkList.peek()));
        // Repaints the cells already on screen, so they are drawn with the new options.
        table->scrollView()->viewport()->update();
    }

    void chooseCall(int row, const QString& value, bool isStatus)
    {
        // The row comes from a persistent index, which gives -1 once its row has been removed or
        // the model reset while the choice was open.
        if (!ctrl || row < 0 || row >= model->rowCount())
            return;
        const ListRecord r = model->rowAt(row);
        // With q as context, the callback is dropped if the page is destroyed before the call
        // ends. The result is not used here.
        QCoro::connect(ctrl->updateRecordCallField(r.id, contactIdOf(r), value, isStatus), q, [](bool) {});
    }

    // Last: its subscriptions go before anything they use.
    core::Lifetime lifetime;
};

ContactListDetailScreenDesktop::ContactListDetailScreenDesktop(
    ContactListDetailController* controller, qint64 listId, QWidget* parent)
    : DtSavedListPage(QStringLiteral("contactListDetailDesktop"), true, parent)
    , d(std::make_unique<Private>())
{
    // The binding made the controller for this page: each opening starts
    // from a fresh load and an empty search.
    Q_ASSERT(controller);
    d->q = this;
    d->listId = listId;
    d->ctrl = controller;
    d->model = new RecordsModel(this);

    Tab members = savedListMembersTab(controller, d->model, QStringLiteral("records"),
        QStringLiteral("Search by name, email, phone, designation"), [this](int row) {
            const ListRecord& r = d->model->rowAt(row);
            // A member without a contact has no profile to open, so a click on it does nothing.
            if (contactIdOf(r) != 0)
                contact_links::openContactProfile(contactIdOf(r), false, memberText(r, &RecordData::name));
        });
    // The sums repeat the widths in kListDetailColumns: 60 + 295 = 355 for the first two columns
    // and 375 + 215 + 175 + 191 = 956 for the other four. A width changed there must be changed
    // here too.
    d->table = showMembers(d->model,
        { QStringLiteral("listRecordsTable"), 2, 60 + 295, 375 + 215 + 175 + 191, 52, ContactColName }, members);
    d->table->setColumnDelegate(ContactColName, new DtAvatarDelegate(28, d->table));
    d->status = callCellDelegate(QStringLiteral("Call Status"), d->table);
    d->remark = callCellDelegate(QStringLiteral("Call Remark"), d->table);
    d->table->setColumnDelegate(ContactColCallStatus, d->status);
    d->table->setColumnDelegate(ContactColCallRemark, d->remark);
    connect(d->status, &DtOptionChipDelegate::valueChosen, this,
        [this](const QPersistentModelIndex& i, const QString& v) { d->chooseCall(i.row(), v, true); });
    connect(d->remark, &DtOptionChipDelegate::valueChosen, this,
        [this](const QPersistentModelIndex& i, const QString& v) { d->chooseCall(i.row(), v, false); });

    // Subscribing comes before the load, so a change it causes is not missed. The direct call at
    // the end covers lists that were filled earlier and so may send no change.
    if (auto* home = HomeOptions::find()) {
        home->callStatusList.changes(d->lifetime, [this](const auto&) { d->updateCallOptions(); });
        home->callRemarkList.changes(d->lifetime, [this](const auto&) { d->updateCallOptions(); });
        home->loadCallOptionsOnce();
        d->updateCallOptions();
    }
    QCoro::connect(controller->fetchContactListDetail(listId), this, [] {});
}

ContactListDetailScreenDesktop::~ContactListDetailScreenDesktop() = default;

qint64 ContactListDetailScreenDesktop::listId() const
{
    return d->listId;
}

ContactListDetailController* ContactListDetailScreenDesktop::controller() const
{
    // Null once the controller has been destroyed.
    return d->ctrl;
}
