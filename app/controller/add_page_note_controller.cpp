#include "controller/add_page_note_controller.h"

#include "core/navigator.h"
#include "core/service_locator.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/contact_service.h"
#include "utils/query_encoder.h"
#include "utils/log.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <array>

QString AddNoteController::associatedButtonLabel() const
{
    QStringList kinds;
    if (!contactIds.isEmpty())
        kinds << QStringLiteral("Contact");
    if (!leadIds.isEmpty())
        kinds << QStringLiteral("Lead");
    if (!dealIds.isEmpty())
        kinds << QStringLiteral("Deal");
    if (!teamIds.isEmpty())
        kinds << QStringLiteral("Team");
    if (!partnerIds.isEmpty())
        kinds << QStringLiteral("Partner");
    return kinds.isEmpty() ? QStringLiteral("Associated with") : kinds.join(QStringLiteral(", "));
}

int AddNoteController::associationCount() const
{
    return int(contactIds.size() + leadIds.size() + dealIds.size() + teamIds.size() + partnerIds.size());
}

bool AddNoteController::isTextNotEmpty() const
{
    return !noteTextController.text().trimmed().isEmpty();
}

NoteAssociations AddNoteController::associations() const
{
    return { contactIds.peek(), leadIds.peek(), dealIds.peek(), teamIds.peek(), partnerIds.peek() };
}

json::Object AddNoteController::buildPayload(qint64 contactId) const
{
    return ContactService::notePayload(contactId, noteTextController.text().trimmed(), associations());
}

QCoro::Task<> AddNoteController::saveNote(qint64 contactId)
{
    if (!isTextNotEmpty() || isSaving.peek())
        co_return;
    QPointer<AddNoteController> self(this);
    isSaving = true;
    // The note itself is the user's text: only its shape is logged.
    qCDebug(lcApp).noquote() << "NOTE PAYLOAD =>"
                             << "contact" << contactId << "associations" << associationCount();

    const EndpointReply r
        = co_await ContactService().addNote(contactId, noteTextController.text().trimmed(), associations());
    if (!self)
        co_return;
    isSaving = false;
    if (r.unanswered() || r.hasProgramText()) {
        customSnackBar(r.error, ToastType::failed);
        co_return;
    }
    if (!r.ok()) {
        QString message = QStringLiteral("Failed to save note");
        if (const auto reply = json::parseObject(r.body)) {
            const json::Reader reader(*reply, json::Rule::Convert);
            message = reader.string("detail", reader.string("message", message));
        }
        customSnackBar(message, ToastType::failed);
        co_return;
    }
    core::Navigator::instance().back();
}

namespace {

QString noteRowText(const json::Object& row, std::initializer_list<const char*> keys)
{
    const json::Reader r(row, json::Rule::Convert);
    for (const char* key : keys) {
        const QString v = r.string(key);
        if (!v.isEmpty())
            return v;
    }
    return QStringLiteral("Unknown");
}

// A team member's or a contact's own user, when the row carries one.
const json::Object* noteRowUser(const json::Object& row)
{
    const auto it = row.find("user");
    return it != row.end() && it->value().is_object() ? &it->value().as_object() : nullptr;
}

qint64 noteRowId(const json::Object& row)
{
    return json::Reader(row, json::Rule::Convert).integer("id", -1);
}

} // namespace

namespace {

// Of a kind's five members (contacts, leads, deals, teams, partners, in the
// order of `NoteKind`), the one of `kind`; partners for any other value.
template <class M> M& ofKind(AddNoteController& c, NoteKind kind, const std::array<M AddNoteController::*, 5>& members)
{
    return c.*members[std::min<std::size_t>(std::size_t(kind), members.size() - 1)];
}

} // namespace

core::RxList<qint64>& AddNoteController::idsOf(NoteKind kind)
{
    return ofKind<core::RxList<qint64>>(*this, kind,
        { &AddNoteController::contactIds, &AddNoteController::leadIds, &AddNoteController::dealIds,
            &AddNoteController::teamIds, &AddNoteController::partnerIds });
}

core::RxList<QString>& AddNoteController::namesOf(NoteKind kind)
{
    return ofKind<core::RxList<QString>>(*this, kind,
        { &AddNoteController::contactNames, &AddNoteController::leadNames, &AddNoteController::dealNames,
            &AddNoteController::teamNames, &AddNoteController::partnerNames });
}

core::RxList<json::Object>& AddNoteController::optionsOf(NoteKind kind)
{
    return ofKind<core::RxList<json::Object>>(*this, kind,
        { &AddNoteController::contactOptions, &AddNoteController::leadOptions, &AddNoteController::dealOptions,
            &AddNoteController::teamOptions, &AddNoteController::partnerOptions });
}

QString AddNoteController::rowLabel(NoteKind kind, const json::Object& row)
{
    switch (kind) {
    case NoteKind::contacts:
        return noteRowText(row, { "name", "email" });
    case NoteKind::leads:
        return noteRowText(row, { "name", "company_name", "email" });
    case NoteKind::deals:
        return noteRowText(row, { "name", "deal_name", "company_name" });
    case NoteKind::teams:
        if (const json::Object* user = noteRowUser(row))
            return noteRowText(*user, { "name", "full_name" });
        return noteRowText(row, { "name" });
    case NoteKind::partners:
        break;
    }
    return noteRowText(row, { "name", "business_name", "email" });
}

QString AddNoteController::selectedName(NoteKind kind, const json::Object& row)
{
    if (kind == NoteKind::contacts || kind == NoteKind::leads)
        if (const json::Object* user = noteRowUser(row))
            return noteRowText(*user, { "name", "full_name" });
    return rowLabel(kind, row);
}

QString AddNoteController::optionsUrl(NoteKind kind, qint64 page, const QString& search)
{
    QString path;
    switch (kind) {
    case NoteKind::contacts:
        path = ApiPath::getContactData();
        break;
    case NoteKind::leads:
        path = ApiPath::getRecords();
        break;
    case NoteKind::deals:
        path = ApiPath::getDeals();
        break;
    case NoteKind::teams:
        path = ApiPath::getTeams();
        break;
    case NoteKind::partners:
        path = ApiPath::getPartners();
        break;
    }
    return query::ListUrl(path).page(int(page)).pageSize(20).search(search).toString();
}

QCoro::Task<Result<QList<json::Object>>> AddNoteController::loadOptions(NoteKind kind, qint64 page, QString search)
{
    QPointer<AddNoteController> self(this);
    search = search.trimmed();
    Result<QList<json::Object>> answer
        = co_await endpoint::rows(optionsUrl(kind, page, search), QStringLiteral("Failed to load the records"));
    if (!self || !answer.ok())
        co_return answer;
    const QList<json::Object>& rows = *answer.value;
    core::RxList<json::Object>& kept = self->optionsOf(kind);
    if (page == 1 && search.isEmpty())
        kept.assign(rows);
    else
        for (const json::Object& row : rows)
            kept.append(row);
    co_return answer;
}

void AddNoteController::confirm(NoteKind kind, const QList<qint64>& ids)
{
    const QList<qint64> before = idsOf(kind).peek();
    const QList<QString> beforeNames = namesOf(kind).peek();
    QList<QString> names;
    for (qint64 id : ids) {
        QString name;
        for (const json::Object& row : optionsOf(kind).peek())
            if (noteRowId(row) == id) {
                name = selectedName(kind, row);
                break;
            }
        if (name.isEmpty()) {
            const qsizetype at = before.indexOf(id);
            name = at >= 0 && at < beforeNames.size() ? beforeNames.at(at) : QStringLiteral("Unknown");
        }
        names.append(name);
    }
    namesOf(kind).assign(names);
    idsOf(kind).assign(ids);
}

void AddNoteController::removeAt(NoteKind kind, qsizetype index)
{
    QList<qint64> ids = idsOf(kind).peek();
    QList<QString> names = namesOf(kind).peek();
    if (index < 0 || index >= ids.size())
        return;
    ids.removeAt(index);
    if (index < names.size())
        names.removeAt(index);
    namesOf(kind).assign(names);
    idsOf(kind).assign(ids);
}

void AddNoteBinding::dependencies()
{
    core::ServiceLocator::instance().lazyPut<AddNoteController>();
}
