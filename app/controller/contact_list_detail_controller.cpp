/*
 * Loads one list into two copies, detail and members, and keeps both in step when a member's call
 * status or remark changes. Loads pass through m_load, whose ticket decides whether an answer may
 * still be stored. Edits are patched in before the server is asked and patched back if it refuses,
 * unless a newer edit has begun.
 */
#include "controller/contact_list_detail_controller.h"

#include "controller/list/member_match.h"
#include "controller/contact_home_hooks.h"
#include "service/contact_list_service.h"
#include "utils/log.h"

#include <QPointer>

namespace {

// The pointers lead into r's own data and serve for this call; a record without data matches no
// search.
bool contactMemberMatches(const ListRecord& r, const QString& needle)
{
    if (!r.recordData)
        return false;
    const RecordData& data = *r.recordData;
    return anyTextContains({ &data.name, &data.email, &data.phone, &data.title }, needle);
}

} // namespace

ContactListDetailController::ContactListDetailController()
    : members(contactMemberMatches)
{
}

void ContactListDetailController::onClose()
{
    // A load still waiting then fails finish() and stores nothing.
    m_load.invalidate();
}

QCoro::Task<> ContactListDetailController::fetchContactListDetail(qint64 listId)
{
    const auto ticket = m_load.begin(listId);
    if (!ticket)
        co_return;
    QPointer<ContactListDetailController> self(this);
    qCDebug(lcApp) << "fetchContactListDetail list" << listId;

    const auto result = co_await ContactListService().fetchContactListById(listId);
    // self is tested first, since m_load is a member and is gone with the controller.
    if (!self || !m_load.finish(*ticket))
        co_return;
    if (result.ok()) {
        detail = *result.value;
        // Every member shows; the search takes effect at its next change.
        members.take(result.value->listRecords);
        qCDebug(lcApp).noquote() << "fetchContactListDetail" << result.value->listName << "members"
                                 << result.value->listRecords.size();
    } else {
        members.fail(QStringLiteral("Error loading contact list: ") + result.error);
        qCDebug(lcApp).noquote() << errorMessage.peek();
    }
}

void ContactListDetailController::onSearchChanged(const QString& text)
{
    members.applySearch(text);
}

// The outer optional tells whether a member with data was found, the inner one is its old value:
// an unset remark gives a filled outer around an empty inner, an unknown id an empty outer.
std::optional<std::optional<QString>> ContactListDetailController::patchRecordCallField(
    qint64 recordId, const std::optional<QString>& value, bool isCallStatus)
{
    std::optional<std::optional<QString>> previous;
    auto patch = [&](ListRecord& r) {
        if (!r.recordData)
            return;
        RecordData data = *r.recordData;
        // patch can run on several copies of the member; the old value of the first one is kept.
        if (!previous)
            previous = isCallStatus ? data.callStatus : data.callRemark;
        (isCallStatus ? data.callStatus : data.callRemark) = value;
        r.recordData = std::move(data);
    };
    // The held members too, so a change hidden by the search shows once it is cleared.
    members.update(recordId, patch);
    if (detail.peek()) {
        detail.update([&](std::optional<ContactListDetail>& d) {
            for (ListRecord& r : d->listRecords) {
                if (r.id == recordId) {
                    patch(r);
                    break;
                }
            }
        });
    }
    return previous;
}

QCoro::Task<bool> ContactListDetailController::updateRecordCallField(
    qint64 recordId, qint64 contactId, QString newValue, bool isCallStatus)
{
    QPointer<ContactListDetailController> self(this);
    // If remark A takes serial 1 and remark B serial 2 before A is refused, 1 differs from 2 and B
    // stays.
    const quint64 change = ++m_changeSerial;
    const auto previous = patchRecordCallField(recordId, newValue, isCallStatus);
    const bool ok = co_await ContactHomeHooks::updateContactStatus(contactId, newValue, isCallStatus);
    if (!self)
        co_return ok;
    // A later change of the same list wins; rolling back under it would undo it.
    if (!ok && previous && change == m_changeSerial)
        patchRecordCallField(recordId, *previous, isCallStatus);
    co_return ok;
}
