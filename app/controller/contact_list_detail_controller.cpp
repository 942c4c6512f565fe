#include "controller/contact_list_detail_controller.h"

#include "controller/contact_home_hooks.h"
#include "service/contact_list_service.h"
#include "utils/log.h"

#include <QPointer>

void ContactListDetailController::onClose()
{
    m_load.invalidate();
}

QCoro::Task<> ContactListDetailController::fetchContactListDetail(qint64 listId)
{
    const auto ticket = m_load.begin(QString::number(listId));
    if (!ticket)
        co_return;
    QPointer<ContactListDetailController> self(this);
    isLoading = true;
    errorMessage = QString();
    qCDebug(lcApp) << "fetchContactListDetail list" << listId;

    const auto result = co_await ContactListService().fetchContactListById(listId);
    if (!self || !m_load.finish(*ticket))
        co_return;
    if (result.ok()) {
        detail = *result.value;
        // The search takes effect at its next change.
        records.assign(result.value->listRecords);
        qCDebug(lcApp).noquote() << "fetchContactListDetail" << result.value->listName << "members"
                                 << result.value->listRecords.size();
    } else {
        errorMessage = QStringLiteral("Error loading contact list: ") + result.error;
        qCDebug(lcApp).noquote() << errorMessage.peek();
    }
    isLoading = false;
}

void ContactListDetailController::onSearchChanged(const QString& text)
{
    searchQuery = text;
    filterRecords();
}

void ContactListDetailController::filterRecords()
{
    const auto& d = detail.peek();
    if (!d) {
        records.clear();
        return;
    }
    const QString q = searchQuery.peek().trimmed().toLower();
    if (q.isEmpty()) {
        records.assign(d->listRecords);
        return;
    }
    QList<ListRecord> matching;
    for (const ListRecord& r : d->listRecords) {
        if (!r.recordData)
            continue;
        const RecordData& data = *r.recordData;
        for (const auto* field : { &data.name, &data.email, &data.phone, &data.title }) {
            if (field->value_or(QString()).toLower().contains(q)) {
                matching.append(r);
                break;
            }
        }
    }
    records.assign(std::move(matching));
}

std::optional<std::optional<QString>> ContactListDetailController::patchRecordCallField(
    qint64 recordId, const std::optional<QString>& value, bool isCallStatus)
{
    std::optional<std::optional<QString>> previous;
    auto patched = [&](const ListRecord& r) {
        RecordData data = *r.recordData;
        if (!previous)
            previous = isCallStatus ? data.callStatus : data.callRemark;
        (isCallStatus ? data.callStatus : data.callRemark) = value;
        ListRecord copy = r;
        copy.recordData = std::move(data);
        return copy;
    };
    const auto& shown = records.peek();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i).id == recordId) {
            if (shown.at(i).recordData)
                records.replace(i, patched(shown.at(i)));
            break;
        }
    }
    if (detail.peek()) {
        // The full member list too, so a change hidden by the search shows once it is cleared.
        detail.update([&](std::optional<ContactListDetail>& d) {
            for (ListRecord& r : d->listRecords) {
                if (r.id == recordId) {
                    if (r.recordData)
                        r = patched(r);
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
