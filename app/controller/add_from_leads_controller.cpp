/*
 * Loads leads into a HeldList and passes chosen ones to an import callback. The list owns the
 * rows, the search text, the loading flag and the error, and the controller exposes the last three
 * as references into it. Both add methods need a callback from the constructor or from onInit and
 * do nothing without one. They mark the work as under way, await the answer and record the ids in
 * addedIds only on success.
 */
#include "controller/add_from_leads_controller.h"

#include "core/navigator.h"
#include "service/api_path.h"
#include "utils/log.h"
#include "service/endpoint.h"

namespace {

// Name and last name as they are joined (not trimmed), e-mail, company.
bool leadMatches(const Lead& lead, const QString& needle)
{
    // The lead's side is lowered here, so the needle must be in lower case to match. Joining the
    // names lets "ann lee" match across both fields.
    return QString(lead.name + u' ' + lead.lastName).toLower().contains(needle) || lead.email.toLower().contains(needle)
        || lead.company.value_or(QString()).toLower().contains(needle);
}

} // namespace

AddFromLeadsController::AddFromLeadsController(AddFromLeadsCallback onImport)
    : leads(leadMatches, core::HeldList<Lead>::OnAnswer::KeepSearch)
    , m_onImport(std::move(onImport))
{
    // Set before any request exists, so the list does not pass for loaded and empty until onInit
    // starts the fetch.
    leads.state.isLoading = true;
    leads.reload = [this] { return fetchLeads(); };
}

void AddFromLeadsController::onInit()
{
    // A callback given to the constructor wins. Arguments of an unrelated type yield an empty
    // function, which leaves the add methods idle.
    if (!m_onImport)
        m_onImport = core::Navigator::instance().arguments().value<AddFromLeadsCallback>();
    lifetime().then(fetchLeads(), [] {});
}

QCoro::Task<> AddFromLeadsController::fetchLeads()
{
    auto alive = lifetime().guard();
    leads.beginLoad();
    error = QString();
    const EndpointReply r = co_await endpoint::get(ApiPath::getRecords() + QStringLiteral("all=true"), {});
    if (!alive)
        co_return;
    // `why` gathers the reason for the log: the transport error when no answer came, or what
    // fromBytes reports for a body it cannot read. A refused status, a missing answer and a bad
    // body all leave `model` empty and share one message on screen.
    QString why = r.unanswered() ? r.error : QString();
    std::optional<LeadsModel> model;
    if (why.isEmpty() && r.ok())
        model = LeadsModel::fromBytes(r.body, &why);
    if (model) {
        leads.take(model->results);
    } else {
        qCDebug(lcApp).noquote() << "Add from leads: load failed" << r.status << why;
        leads.fail(QStringLiteral("Failed to load leads"));
    }
}

void AddFromLeadsController::toggleSelect(qint64 id)
{
    selectedIds.toggle(id);
}

void AddFromLeadsController::clearSelected()
{
    selectedIds.clear();
}

QCoro::Task<> AddFromLeadsController::addLead(Lead lead)
{
    if (addingIds.peek().contains(lead.id) || addedIds.peek().contains(lead.id) || !m_onImport)
        co_return;
    auto alive = lifetime().guard();
    addingIds.append(lead.id);
    QList<QVariantMap> one;
    one.append(toPayload(lead));
    const bool ok = co_await m_onImport(one);
    if (!alive)
        co_return;
    // The id leaves addingIds on either outcome, so a lead whose import failed can be added again.
    addingIds.removeIf([&lead](qint64 id) { return id == lead.id; });
    if (ok)
        addedIds.append(lead.id);
}

QCoro::Task<> AddFromLeadsController::addSelected()
{
    if (isAddingSelected.peek() || selectedIds.peek().isEmpty() || !m_onImport)
        co_return;
    QList<Lead> chosen;
    // Only rows the current search keeps are considered, so a ticked lead that the search hides is
    // not sent.
    for (const Lead& l : filtered())
        if (selectedIds.peek().contains(l.id) && !addedIds.peek().contains(l.id))
            chosen.append(l);
    if (chosen.isEmpty())
        co_return;
    auto alive = lifetime().guard();
    isAddingSelected = true;
    QList<QVariantMap> maps;
    for (const Lead& l : chosen)
        maps.append(toPayload(l));
    const bool ok = co_await m_onImport(maps);
    if (!alive)
        co_return;
    // A failed import keeps the ticks, so the same batch can be sent again.
    if (ok) {
        for (const Lead& l : chosen)
            addedIds.append(l.id);
        selectedIds.clear();
    }
    isAddingSelected = false;
}

// The title is filled from the lead's seniority, and absent optionals become empty strings, so the
// receiver finds all six keys.
QVariantMap AddFromLeadsController::toPayload(const Lead& lead)
{
    // QVariantMap sorts its keys; the hand-over names them, the order is the receiver's.
    return {
        { QStringLiteral("name"), lead.fullName() },
        { QStringLiteral("email"), lead.email },
        { QStringLiteral("title"), lead.seniority.value_or(QString()) },
        { QStringLiteral("company_name"), lead.company.value_or(QString()) },
        { QStringLiteral("linkedin_url"), lead.personLinkedinUrl.value_or(QString()) },
        { QStringLiteral("website"), lead.website.value_or(QString()) },
    };
}

// Uses the first two words of the full name: "Ann Marie Lee" gives "AM", and a blank name gives
// "?".
QString AddFromLeadsController::initials(const Lead& lead)
{
    const QStringList parts = lead.fullName().split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    QString out = parts.at(0).left(1);
    if (parts.size() > 1)
        out += parts.at(1).left(1);
    return out.toUpper();
}
