// LeadsController: the open lead (record, associations, log), the actions on
// single leads, and the add/edit lead form.

#include "controller/leads_controller.h"
#include "models/paged_read.h"

#include "controller/companies_controller.h"
#include "controller/country_controller.h"
#include "controller/home_contacts.h"
#include "core/service_locator.h"
#include "models/contact/lenient_numbers.h"
#include "models/paged_response.h"
#include "service/api_path.h"
#include "service/failure_text.h"
#include "utils/log.h"
#include "utils/phone_numbers.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QCoroSignal>
#include <QPointer>
#include <QRegularExpression>

namespace {

// The answer's "detail", else `fallback`.
QString leadDetailOr(const QByteArray& body, const QString& fallback)
{
    // A body that is not a JSON object, has no "detail" or has an empty one ends at the fallback,
    // so callers may pass any refused answer's body unchecked.
    if (const auto o = json::parseObject(body))
        if (const auto detail = lenient::text(json::Reader(*o).get("detail")); detail && !detail->isEmpty())
            return *detail;
    return fallback;
}

// A positive integer id from a record's value (an id or its text); else none.
std::optional<qint64> associationId(const json::Value* v)
{
    // The number alone is not enough: the id goes into a request path, so one that isValidServerId
    // refuses counts as unreadable.
    const auto id = lenient::parsedInteger(v);
    return id && isValidServerId(*id) ? id : std::nullopt;
}

// Turns a form key into the server's field name by putting an underscore before each capital and
// lowering it: "personLinkedinUrl" becomes "person_linkedin_url", "name" stays as it is.
// buildLeadBody relies on this for the text fields; the keys it adds afterwards are already
// written in the server's form.
QString leadFieldKey(const QString& key)
{
    QString out;
    for (QChar c : key) {
        if (c.isUpper())
            out += u'_' + c.toLower();
        else
            out += c;
    }
    return out;
}

// The records a lead names by id, each read into the lead under `infoKey`,
// and what its failures say.
struct LeadLinkedRecord {
    // The lead's field that holds the id. The fetched record is stored next to it under infoKey,
    // so the id itself is not overwritten.
    std::string_view key;
    std::string_view infoKey;
    // Builds the address from the id. The address named for updates also serves the GET in
    // fetchLeadById.
    QString (*path)(const PathArg& id);
    QString unreadable;
    QString failed;
    QString notFound; // empty: said as a failure
};

// Records are fetched in this order, one after the other, and each failure overwrites leadError,
// so when both fail the contact's text is the one that stays.
const LeadLinkedRecord kLeadLinkedRecords[] {
    { "associated_company", "associated_company_info", &ApiPath::updateCompany,
        QStringLiteral("Error loading company data"), QStringLiteral("Failed to load associated company"), {} },
    { "associated_contact", "associated_contact_info", &ApiPath::updateContact,
        QStringLiteral("Error loading contact data"), QStringLiteral("Failed to load associated contact"),
        QStringLiteral("Associated contact not found") },
};

} // namespace

// Loads the lead, then its associated company and contact, and puts those into the JSON record
// before LeadDetails reads it, so the details are built once from a complete record. After each
// await the controller's life and the ticket are checked before any member is written.
QCoro::Task<> LeadsController::fetchLeadById(qint64 id)
{
    auto alive = lifetime().guard();
    // Another lead's load supersedes this one; the same lead's is not asked twice.
    const std::optional<quint64> ticket = m_leadLoad.begin(QString::number(id));
    if (!ticket)
        co_return;
    // The outcome of the previous load is wiped before the request goes out, so an old failure is
    // not shown against the lead now loading.
    isLeadLoading = true;
    leadError = QString();
    leadLoadFailure = QString();
    leadMissing = false;
    failedLeadId = std::nullopt;
    const EndpointReply r = co_await m_service.getLeadById(id);
    // The order matters: m_leadLoad is a member and may be read only while the controller lives. A
    // superseded load leaves without clearing isLeadLoading, because that flag now belongs to the
    // newer load.
    if (!alive || !m_leadLoad.isCurrent(*ticket))
        co_return;
    // The reader's words go to the log; the profile says what happened.
    QString readError;
    if (r.unanswered()) {
        leadError = QStringLiteral("Something went wrong while loading lead");
        leadLoadFailure = r.error;
    } else if (!r.ok()) {
        // A 404 sets leadMissing and leadError but leaves leadLoadFailure empty; another refusal
        // fills both texts. That is how readers tell a missing lead from a failed load.
        leadMissing = r.notFound();
        leadError = failure_text::orRefusal(r, leadDetailOr(r.body, QStringLiteral("Failed to load lead details")));
        if (!r.notFound())
            leadLoadFailure = leadError.peek();
    } else if (auto record = json::parseObject(r.body, &readError)) {
        // A failure in this loop touches leadError only, not leadLoadFailure, so a lead whose
        // company or contact cannot be read is still shown, with a message.
        for (const LeadLinkedRecord& a : kLeadLinkedRecords) {
            // Points into the record, so it is used up before the fetched record is inserted
            // further down.
            const json::Value* v = record->if_contains(a.key);
            if (!v || v->is_null())
                continue;
            const auto associatedId = associationId(v);
            if (!associatedId) {
                // An id that cannot be used costs this association alone; the loop goes on to the
                // next one without sending a request.
                leadError = a.unreadable;
                continue;
            }
            auto fetched = endpoint::get(a.path(*associatedId), {});
            const EndpointReply c = co_await std::move(fetched);
            if (!alive || !m_leadLoad.isCurrent(*ticket))
                co_return;
            if (c.ok()) {
                // A body that does not parse leaves infoKey unset, and the lead is then read
                // without that block.
                if (auto associated = json::parseObject(c.body))
                    (*record)[a.infoKey] = std::move(*associated);
                else
                    leadError = a.unreadable;
            } else if (c.notFound() && !a.notFound.isEmpty()) {
                // Reached for the contact only: the company's notFound text is empty, so its 404
                // falls through to "Failed to load associated company".
                leadError = a.notFound;
            } else {
                leadError = c.unanswered() ? a.unreadable : a.failed;
            }
        }
        // The whole load counts as failed if the merged record cannot be read, and the general
        // message then replaces one left by an association.
        if (auto details = LeadDetails::fromJson(*record, &readError)) {
            leadDetails = std::move(*details);
        } else {
            leadError = QStringLiteral("Something went wrong while loading lead");
            leadLoadFailure = failure_text::unreadable(readError, u"lead unreadable:");
        }
    } else {
        leadError = QStringLiteral("Something went wrong while loading lead");
        leadLoadFailure = failure_text::unreadable(readError, u"lead unreadable:");
    }
    // A lead the server no longer has, or could not give, is not shown from
    // the copy held from an earlier opening: the profile says what happened.
    const bool failed = !leadLoadFailure.peek().isEmpty() || leadMissing.peek();
    // Derived from the two failure marks and not from leadError, which an association problem may
    // also have filled.
    failedLeadId = failed ? std::optional<qint64>(id) : std::nullopt;
    // The id is compared so that details held for a different lead are left alone.
    if (failed && leadDetails.peek() && leadDetails.peek()->id == id)
        leadDetails = std::nullopt;
    // The loading flag falls only if this ticket still holds the slot.
    if (m_leadLoad.finish(*ticket))
        isLeadLoading = false;
}

// Searches the rows loaded so far and returns a copy. None means "not on the loaded pages", not
// "no such lead"; loadLeadForm then asks the server.
std::optional<Lead> LeadsController::getLeadById(qint64 id) const
{
    for (const Lead& l : all.state.rows.peek())
        if (l.id == id)
            return l;
    return std::nullopt;
}

// Uses its own slot, so loading a log and loading a lead do not supersede each other. On any
// failure the logs already held stay in leadLogs and logsError tells why.
QCoro::Task<> LeadsController::fetchLeadLogs(qint64 id)
{
    auto alive = lifetime().guard();
    const std::optional<quint64> ticket = m_logsLoad.begin(QString::number(id));
    if (!ticket)
        co_return;
    isLogsLoading = true;
    logsError = QString();
    const EndpointReply r = co_await m_service.getLeadLogs(id);
    // With a single await in this method, finish can both check that the load is still current and
    // release the slot.
    if (!alive || !m_logsLoad.finish(*ticket))
        co_return;
    isLogsLoading = false;
    if (r.unanswered()) {
        logsError = r.error;
        co_return;
    }
    if (!r.ok()) {
        logsError = leadDetailOr(r.body, QStringLiteral("Failed to load lead logs"));
        co_return;
    }
    QString error;
    // The log may come as a bare array or as an object. Any other valid JSON, such as null, is
    // taken as an empty log, while text that does not parse is an error.
    const auto value = json::parse(r.body, &error);
    std::optional<LeadLogsResponse> logs;
    if (!value)
        logs = std::nullopt;
    else if (value->is_array())
        logs = LeadLogsResponse::fromList(value->get_array(), &error);
    else if (value->is_object())
        logs = LeadLogsResponse::fromJson(value->get_object(), &error);
    else
        logs = LeadLogsResponse();
    if (logs)
        leadLogs = std::move(*logs);
    else
        logsError = failure_text::unreadable(error, u"lead logs unreadable:");
}

// The result speaks for the adding alone: once the server took the entry it is true, even if the
// reload of the log fails, which shows in logsError instead.
QCoro::Task<bool> LeadsController::addCustomLeadLog(qint64 id, QString message)
{
    auto alive = lifetime().guard();
    const EndpointReply r = co_await m_service.addCustomLog(id, message);
    if (!alive)
        co_return false;
    if (r.ok()) {
        co_await fetchLeadLogs(id);
        co_return true;
    }
    if (r.unanswered()) {
        customSnackBar(r.error, ToastType::failed);
        co_return false;
    }
    customSnackBar(leadDetailOr(r.body, QStringLiteral("Failed to add custom log")), ToastType::failed);
    co_return false;
}

// Sends the id as "lead_id" and leaves the listed row as it is; updateBusinessStageWithId sends it
// as "id" and patches the row too. Both share sendBusinessStage.
QCoro::Task<> LeadsController::updateBusinessStage(qint64 id, json::Object fields)
{
    return sendBusinessStage(id, std::move(fields), "lead_id", false);
}

namespace lead_rows {

// The row with the given stage and call remark put in (the patch after a saved update).
void patchStage(core::RxList<Lead>& rows, qint64 id, const json::Object& fields)
{
    const json::Reader r(fields);
    // Fields with neither a stage nor a remark leave the row untouched, so other updates may be
    // passed through here.
    const std::optional<QString> stage = lenient::text(r.get("stage"));
    const std::optional<QString> remark = lenient::text(r.get("call_remark"));
    if (!stage && !remark)
        return;
    const QList<Lead>& list = rows.peek();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id != id)
            continue;
        const Lead& row = list.at(i);
        BusinessInfo block;
        if (row.businessInfo) {
            block = row.businessInfo->copyWith({ .callRemark = remark, .leadStage = stage });
        } else {
            // A new block made for a remark alone gets an empty stage, while the row's own
            // leadStage below keeps its old value.
            block.leadStage = stage.value_or(QString());
            block.callRemark = remark;
        }
        // The stage is held twice, on the row and in its business block, and both are set together
        // so that they agree. `row` refers into the list being changed, so the method returns
        // right after the replacement.
        rows.replace(i, row.copyWith({ .businessInfo = block, .leadStage = stage.value_or(row.leadStage) }));
        return;
    }
}

QCoro::Task<bool> sendStage(const LeadService& service, qint64 id, json::Object fields, const char* idKey)
{
    json::Object body;
    // The id is written first, so an entry of the same name in `fields` would take its place.
    body[idKey] = id;
    for (const auto& item : fields)
        body[item.key()] = item.value();
    const EndpointReply r = co_await service.updateBusinessStage(id, body);
    co_return r.ok();
}

void toastStage(bool saved)
{
    if (saved)
        customSnackBar(QStringLiteral("Updated successfully"), ToastType::success);
    else
        customSnackBar(QStringLiteral("Something went wrong. Please try again later"), ToastType::failed);
}

} // namespace lead_rows

QCoro::Task<> LeadsController::updateBusinessStageWithId(qint64 id, json::Object fields)
{
    return sendBusinessStage(id, std::move(fields), "id", true);
}

// After a saved update the listed row is patched first, so the list need not wait for the reload
// of the lead that follows. A failed update changes neither and goes straight to the toast.
QCoro::Task<> LeadsController::sendBusinessStage(qint64 id, json::Object fields, const char* idKey, bool patchRow)
{
    auto alive = lifetime().guard();
    isUpdatingStage = true;
    // `fields` is passed as a copy, not moved, because the row patch needs it after the await.
    auto sending = lead_rows::sendStage(m_service, id, fields, idKey);
    const bool saved = co_await std::move(sending);
    if (!alive)
        co_return;
    if (saved) {
        if (patchRow)
            lead_rows::patchStage(all.state.rows, id, fields);
        // This reload suspends again, so the controller's life has to be checked a second time.
        // isUpdatingStage stays true until the reload is over.
        co_await fetchLeadById(id);
        if (!alive)
            co_return;
    }
    lead_rows::toastStage(saved);
    isUpdatingStage = false;
}

// Goes through the bulk call with a list of one lead, so one answer covers all the partners. No
// lifetime guard is needed because no member is used after the await.
QCoro::Task<bool> LeadsController::assignPartnersToLead(qint64 id, QList<qint64> partnerIds)
{
    QList<qint64> leadIds;
    leadIds.append(id);
    const EndpointReply r = co_await m_service.bulkAssignPartners(leadIds, partnerIds);
    if (r.unanswered())
        qCDebug(lcApp).noquote() << "Error assigning partners to lead: " << r.error;
    co_return r.ok();
}

QCoro::Task<bool> LeadsController::unassignPartnerFromLead(qint64 id, qint64 partnerId)
{
    const EndpointReply r = co_await m_service.unassignPartner(id, partnerId);
    if (r.unanswered())
        qCDebug(lcApp).noquote() << "Error unassigning partner from lead: " << r.error;
    co_return r.ok();
}

// Waits for each answer before sending the next removal, so a failure does not stop the rest, and
// both lists keep the order given.
QCoro::Task<LeadsController::PartnerRemoval> LeadsController::unassignPartnersFromLead(
    qint64 id, QList<qint64> partnerIds)
{
    auto alive = lifetime().guard();
    PartnerRemoval out;
    for (qint64 partnerId : partnerIds) {
        const bool removed = co_await unassignPartnerFromLead(id, partnerId);
        // If the controller goes away midway, no further removal is sent and the tally so far is
        // returned.
        if (!alive)
            co_return out;
        (removed ? out.removed : out.failed).append(partnerId);
    }
    co_return out;
}

// With two removed and "Partner A" failed it gives "2 partner(s) unassigned successfully; failed
// to unassign Partner A"; with none removed, "Failed to unassign Partner A".
QString LeadsController::PartnerRemoval::report(const QMap<qint64, QString>& names) const
{
    QStringList failedNames;
    for (qint64 id : failed)
        failedNames.append(names.value(id, QStringLiteral("Unknown Partner")));
    // Two empty lists also come here and read "0 partner(s) unassigned successfully".
    if (failedNames.isEmpty() || !removed.isEmpty()) {
        QString done = QString::number(removed.size()) + QStringLiteral(" partner(s) unassigned successfully");
        if (!failedNames.isEmpty())
            done += QStringLiteral("; failed to unassign ") + failedNames.join(QStringLiteral(", "));
        return done;
    }
    return QStringLiteral("Failed to unassign ") + failedNames.join(QStringLiteral(", "));
}

// Writes nothing to the controller: rows and failure both travel in the Result, so several pickers
// can page on their own.
QCoro::Task<Result<QList<json::Object>>> LeadsController::fetchPartners(int pageNumber, QString search)
{
    const QString url = query::ListUrl(ApiPath::getPartners())
                            .param(QStringLiteral("all"), QStringLiteral("false"))
                            .pageSize(20)
                            .page(pageNumber)
                            .search(search)
                            .toString();
    co_return co_await endpoint::rows(url, QStringLiteral("Failed to load partners"));
}

// Both ids are qint64, so swapped arguments would compile. The company comes first here, and the
// contact first in assignContactToLead, with the lead second in both.
QCoro::Task<bool> LeadsController::assignCompanyToLead(qint64 companyId, qint64 leadId)
{
    const EndpointReply r = co_await m_service.assignCompany(companyId, leadId);
    co_return r.ok();
}

QCoro::Task<bool> LeadsController::assignContactToLead(qint64 contactId, qint64 leadId)
{
    const EndpointReply r = co_await m_service.assignContact(contactId, leadId);
    co_return r.ok();
}

// Shares isDeleting with deleteLeads. Rows, selection and that flag are handed to the bulk helper,
// and the caller gets the outcome to report, whereas deleteLeads sets errorText itself.
QCoro::Task<BulkOutcome> LeadsController::deleteRows(QList<qint64> ids)
{
    co_return co_await bulk::deleteRowsOnce(
        all.state, isDeleting, std::move(ids),
        [this](qint64 id) -> QCoro::Task<EndpointReply> { co_return co_await m_service.deleteLead(id); },
        lifetime().guard());
}

QCoro::Task<bool> LeadsController::deleteLeads(QList<qint64> requested)
{
    // A call during a running delete, or with no ids, returns false without changing errorText.
    if (isDeleting.peek() || requested.isEmpty())
        co_return false;
    auto alive = lifetime().guard();
    isDeleting = true;
    // Repeated ids are dropped with the first order kept, so [5, 3, 5] becomes [5, 3] and the
    // server is not asked to delete a lead twice.
    QList<qint64> ids;
    for (qint64 id : requested)
        if (!ids.contains(id))
            ids.append(id);
    const BulkOutcome outcome = co_await bulk::run(
        ids, [this](qint64 id) -> QCoro::Task<EndpointReply> { co_return co_await m_service.deleteLead(id); }, alive);
    if (!alive)
        co_return false;
    bulk::applyRemoval(all.state, outcome);
    // Failures and a true result can go together: with two deleted and one failed, errorText is
    // set and the method still returns true, because anything done counts.
    if (!outcome.failed.isEmpty())
        errorText = bulk::outcomeText(outcome, leadDeleteTexts());
    isDeleting = false;
    co_return outcome.anyDone();
}

BulkTexts LeadsController::leadDeleteTexts()
{
    // The texts are matched by position: the word for a tally, one lead, several leads, and the
    // failure. Keep the order of BulkTexts' fields.
    return { QStringLiteral("deleted"), QStringLiteral("Lead deleted successfully"),
        QStringLiteral("Leads deleted successfully"), QStringLiteral("Failed to delete leads") };
}

// Reads the lead list for a picker without touching `all`, so paging and searching there leave the
// main list as it is. A failure is logged and gives an empty list, which the caller cannot tell
// from a search without hits.
QCoro::Task<QList<Lead>> LeadsController::fetchLeadsForPicker(int pageNumber, QString search)
{
    // The size asked of the server and the size given to the page reader must be the same, hence
    // one constant.
    constexpr int kPickerRows = 20;
    const QString url = query::ListUrl(ApiPath::getRecords())
                            .page(pageNumber)
                            .pageSize(kPickerRows)
                            .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
                            .search(search)
                            .toString();
    const EndpointReply r = co_await endpoint::get(url, {});
    QString error = r.error;
    if (r.ok()) {
        paged::BodyRead<QList<Lead>> read = co_await paged::readRows<Lead>(
            r.body, kPickerRows, [](const QByteArray& body, QString* e) { return LeadsModel::fromBytes(body, e); });
        if (read.page)
            co_return std::move(*read.page);
        error = read.error;
    }
    qCDebug(lcApp).noquote() << "LeadsController.fetchLeadsForPicker error: " << error << r.status;
    co_return QList<Lead>();
}

// ---- The lead form -------------------------------------------------------------

void LeadsController::initializeCountryCode()
{
    // Takes over the detected country at once if detection is done, else waits for it. Without a
    // CountryController the form simply starts with no dial code.
    auto* countryController = core::ServiceLocator::instance().find<CountryController>();
    if (!countryController)
        return;
    const auto take = [this, countryController] {
        dialCode = countryController->detectedDialCode.peek();
        selectedCountry = countryController->detectedCountryName.peek();
        phoneCountry = countryController->detectedCountryName.peek();
    };
    if (!countryController->detectedDialCode.peek().isEmpty()) {
        take();
        return;
    }
    // The subscription is tied to m_watchers and ends with this controller, so the captured `this`
    // is not used after it is gone.
    countryController->detectedDialCode.changes(m_watchers, [this, take](const QString& code) {
        // A dial code already set, for example by prefillFromLead, is not replaced by a late
        // detection.
        if (!code.isEmpty() && !dialCode.peek())
            take();
    });
}

// Overwrites the form with the lead's values and remembers them in m_prefilled, which lets
// buildLeadBody tell a field the user emptied from one that was never filled. It does not touch
// productTags, so clearLeadForm has to run before it, as loadLeadForm does.
void LeadsController::prefillFromLead(const Lead& lead)
{
    // From here on saveLead accepts an edit of this lead and refuses one of another.
    m_formLeadId = lead.id;
    m_prefilled.clear();
    // The key must be spelled exactly as in buildLeadBody, which looks the old value up by it.
    const auto put = [this](TextEditingController& field, const char* key, const QString& value) {
        field.setText(value);
        m_prefilled.insert(QLatin1String(key), value);
    };
    put(name, "name", lead.name);
    put(lastName, "lastName", lead.lastName);
    put(email, "email", lead.email);
    const QString phone = lead.corporatePhone.value_or(QString()).trimmed();
    m_prefilledPhone = phone;
    if (phone.isEmpty()) {
        corporatePhone.clear();
    } else if (const auto split = phone::splitInternational(phone)) {
        dialCode = split->callingCode;
        // Cuts the number after the first occurrence of the calling code: "+1 555 0100" with code
        // "1" leaves "555 0100" in the field and "1" in dialCode.
        corporatePhone.setText(phone.mid(phone.indexOf(split->callingCode) + split->callingCode.size()).trimmed());
    } else {
        corporatePhone.setText(phone);
    }
    // A snapshot of code and number as shown, such as "1|555 0100", taken after both are set.
    // buildLeadBody builds the same text to see whether the user changed either, so the two
    // formats must match.
    m_prefilledPhoneSplit = (dialCode.peek().value_or(QString())) + u'|' + corporatePhone.text();
    m_prefilled.insert(QStringLiteral("corporatePhone"), phone);
    put(title, "title", lead.seniority.value_or(QString()).trimmed());
    put(company, "company", lead.company.value_or(QString()).trimmed());
    put(industry, "industry", lead.industry.value_or(QString()).trimmed());
    const QString countryName = lead.country.value_or(QString()).trimmed();
    if (!countryName.isEmpty()) {
        selectedCountry = countryName;
        // The phone's country is only filled in when none is set, since it may differ from the
        // lead's own country.
        if (!phoneCountry.peek())
            phoneCountry = countryName;
    } else {
        selectedCountry = std::nullopt;
    }
    put(country, "country", countryName);
    put(personLinkedinUrl, "personLinkedinUrl", lead.personLinkedinUrl.value_or(QString()).trimmed());
    put(facebookUrl, "facebookUrl", lead.facebookUrl.value_or(QString()).trimmed());
    put(twitterUrl, "twitterUrl", lead.twitterUrl.value_or(QString()).trimmed());
    put(website, "website", lead.website.value_or(QString()).trimmed());
    // The lead brings a company name for display but no id is taken from it, so a save sends
    // associated_company only after pickCompany has set one.
    selectedCompanyId = std::nullopt;
    const QString associated = lead.associatedCompany.value_or(QString());
    selectedCompanyName = associated.isEmpty() ? std::nullopt : std::optional<QString>(associated);
    selectedContactNames = QStringList();
    selectedContactIds = QList<qint64>();
    if (lead.associatedContactIds.isEmpty()) {
        bool ok = false;
        // Without a list of ids, the single contact text is tried as a number: "42" selects
        // contact 42, while empty or other text selects none.
        const qint64 id = lead.associatedContact.value_or(QString()).toLongLong(&ok);
        if (ok)
            selectedContactIds = QList<qint64> { id };
        return;
    }
    selectedContactIds = lead.associatedContactIds;
    if (!lead.associatedContactNames.isEmpty()) {
        selectedContactNames = lead.associatedContactNames;
        return;
    }
    if (auto* home = HomeContacts::find()) {
        QStringList names;
        // Names are gathered in the order of the contact rows and only for contacts loaded there,
        // so names and ids must not be paired by position.
        for (const ContactData& c : home->all.state.rows.peek())
            if (lead.associatedContactIds.contains(c.id))
                names << QString(c.name + u' ' + c.lastName).trimmed();
        if (!names.isEmpty())
            selectedContactNames = names;
    }
}

void LeadsController::clearLeadForm()
{
    // Includes productTags, which no prefill sets; without this, tags typed for one lead would go
    // out with the next.
    for (TextEditingController* t : { &name, &lastName, &email, &corporatePhone, &title, &company, &industry, &country,
             &personLinkedinUrl, &facebookUrl, &twitterUrl, &website, &productTags })
        t->clear();
    selectedCountry = std::nullopt;
    dialCode = std::nullopt;
    selectedCompanyId = std::nullopt;
    selectedCompanyName = std::nullopt;
    selectedContactNames = QStringList();
    selectedContactIds = QList<qint64>();
    m_prefilled.clear();
    m_prefilledPhone.clear();
    m_prefilledPhoneSplit.clear();
    // Until the next prefill an edit is refused by saveLead, which keeps an emptied form from
    // being saved over a lead.
    m_formLeadId = std::nullopt;
}

QCoro::Task<bool> LeadsController::loadLeadForm(std::optional<qint64> id)
{
    // Raised on every call, also when no request follows, so the answer of an earlier load cannot
    // fill a form that has since been cleared or given to another lead.
    const quint64 ticket = ++m_formLoadTicket;
    clearLeadForm();
    // A superseded load returns without touching this flag, so it is lowered here on its behalf.
    isFormLoading = false;
    if (!id)
        co_return true;
    // A listed row fills the form at once, with no request and no loading state.
    if (const auto listed = getLeadById(*id)) {
        prefillFromLead(*listed);
        co_return true;
    }
    // Not on the loaded pages: the record itself, read as a listed row is.
    auto alive = lifetime().guard();
    isFormLoading = true;
    const EndpointReply r = co_await m_service.getLeadById(*id);
    // False here means dropped, not failed: the form and errorText belong to the newer call and
    // stay as they are.
    if (!alive || ticket != m_formLoadTicket)
        co_return false;
    isFormLoading = false;
    QString error = r.unanswered() ? r.error : QString();
    if (r.ok())
        if (const auto object = json::parseObject(r.body, &error))
            if (const auto lead = Lead::fromJson(*object, &error)) {
                prefillFromLead(*lead);
                co_return true;
            }
    qCDebug(lcApp).noquote() << "LeadsController.loadLeadForm error: " << error << r.status;
    // The transport or reading error goes to the log; the user sees the server's "detail" or the
    // fixed text.
    errorText = leadDetailOr(r.body, QStringLiteral("Failed to load lead details"));
    co_return false;
}

// A name without an id stays among the shown names but adds nothing to the ids: names A and B with
// only A known as 4 give the ids [4].
void LeadsController::setSelectedContactsByNames(const QStringList& names, const QMap<QString, qint64>& idsByName)
{
    selectedContactNames = names;
    QList<qint64> ids;
    for (const QString& n : names)
        if (idsByName.contains(n))
            ids.append(idsByName.value(n));
    selectedContactIds = ids;
}

QCoro::Task<> LeadsController::pickCompany(CompanyChooser choose)
{
    auto alive = lifetime().guard();
    auto* companies = core::ServiceLocator::instance().find<CompaniesController>();
    if (!companies || !choose)
        co_return;
    // The companies controller may be destroyed while this waits; the QPointer then turns null,
    // which the loop and the check after it test.
    QPointer<CompaniesController> source(companies);
    co_await companies->ensureCompaniesLoaded();
    // A load already on its way (the controller's own first one) is waited for.
    while (alive && source && source->all.state.isLoading.peek())
        co_await qCoro(source->all.state.isLoading.notifier(), &core::RxNotifier::changed);
    if (!alive || !source)
        co_return;
    // Ids and names are copied, so the choice is matched against what the user saw even if the
    // rows change while the picker is open.
    QList<QPair<qint64, QString>> options;
    for (const CompanyData& c : source->all.state.rows.peek())
        options.append({ c.id, c.companyName });
    const std::optional<qint64> picked = co_await choose(QStringLiteral("Select Company"), options);
    if (!alive || !picked)
        co_return;
    // An id that was not offered changes nothing. Id and name are set together so that the name
    // shown belongs to the id that is sent.
    for (const auto& [id, shownName] : options)
        if (id == *picked) {
            selectedCompanyId = id;
            selectedCompanyName = shownName;
            break;
        }
}

QString LeadsController::withScheme(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression scheme(QStringLiteral("^https?://"));
    if (t.isEmpty() || scheme.match(t).hasMatch())
        return t;
    return QStringLiteral("https://") + t;
}

// Works in two passes: the field texts are collected under their form keys and corrected for phone
// and country, then the non-empty ones are written under the server's names. Companies, contacts
// and tags are added at the end.
json::Object LeadsController::buildLeadBody(bool editing) const
{
    const QList<QPair<QString, const TextEditingController*>> fields = {
        { QStringLiteral("name"), &name },
        { QStringLiteral("lastName"), &lastName },
        { QStringLiteral("email"), &email },
        { QStringLiteral("corporatePhone"), &corporatePhone },
        { QStringLiteral("title"), &title },
        { QStringLiteral("company"), &company },
        { QStringLiteral("industry"), &industry },
        { QStringLiteral("country"), &country },
        { QStringLiteral("personLinkedinUrl"), &personLinkedinUrl },
        { QStringLiteral("facebookUrl"), &facebookUrl },
        { QStringLiteral("twitterUrl"), &twitterUrl },
        { QStringLiteral("website"), &website },
    };
    static const QStringList links = { QStringLiteral("personLinkedinUrl"), QStringLiteral("facebookUrl"),
        QStringLiteral("twitterUrl"), QStringLiteral("website") };
    QList<QPair<QString, QString>> values;
    for (const auto& [key, field] : fields)
        values.append({ key, links.contains(key) ? withScheme(field->text()) : field->text().trimmed() });
    // Replaces the value of a collected key; a key that is not in the list is ignored, not added.
    const auto set = [&values](const QString& key, const QString& value) {
        for (auto& v : values)
            if (v.first == key)
                v.second = value;
    };
    const QString phoneText = corporatePhone.text().trimmed();
    // Code and number are joined as they stand: "1" and "555 0100" give "+1555 0100", but an
    // untouched prefilled "+1 555 0100" is sent unchanged. Without a dial code the number goes as
    // typed, and an emptied number is left to the rule for empty fields below.
    if (dialCode.peek() && !phoneText.isEmpty()) {
        // An untouched prefilled number goes back as it came.
        const bool untouched = !m_prefilledPhone.isEmpty()
            && m_prefilledPhoneSplit == QString(dialCode.peek().value_or(QString()) + u'|' + corporatePhone.text());
        set(QStringLiteral("corporatePhone"),
            untouched ? m_prefilledPhone : QString(u'+' + *dialCode.peek() + phoneText));
    }
    // The chosen country wins over the text in the country field.
    if (selectedCountry.peek() && !selectedCountry.peek()->isEmpty())
        set(QStringLiteral("country"), selectedCountry.peek()->trimmed());
    json::Object body;
    for (const auto& [key, value] : values) {
        // For an edit, a title filled as "Manager" and then emptied is sent as "", while one that
        // was empty from the start is left out. A new lead leaves out all its empty fields.
        if (value.trimmed().isEmpty()) {
            // An edit sends "" for a field the form was filled with and the user emptied.
            if (editing && !m_prefilled.value(key).trimmed().isEmpty())
                body[leadFieldKey(key).toStdString()] = "";
            continue;
        }
        body[leadFieldKey(key).toStdString()] = json::toJsonString(value);
    }
    if (selectedCompanyId.peek())
        body["associated_company"] = *selectedCompanyId.peek();
    if (!selectedContactIds.peek().isEmpty()) {
        json::Array ids;
        for (qint64 id : selectedContactIds.peek())
            ids.emplace_back(id);
        body["associated_contact_ids"] = std::move(ids);
    }
    if (!productTags.text().trimmed().isEmpty()) {
        json::Array tags;
        // Blank parts are skipped and the rest trimmed, so "a, ,b" becomes ["a", "b"].
        for (const QString& t : productTags.text().split(u','))
            if (!t.trimmed().isEmpty())
                tags.emplace_back(json::toJsonString(t.trimmed()));
        body["product_tags"] = std::move(tags);
    }
    return body;
}

QCoro::Task<bool> LeadsController::saveLead(std::optional<qint64> editingId)
{
    // A form not filled from this lead would overwrite it with other values.
    if (editingId && m_formLeadId != editingId) {
        errorText = QStringLiteral("Failed to load lead details");
        co_return false;
    }
    // The flag lets the body carry emptied fields, which makes sense only when there is an earlier
    // value to clear.
    json::Object body = buildLeadBody(editingId.has_value());
    if (!editingId)
        co_return co_await createLead(std::move(body));
    co_return co_await updateLead(*editingId, std::move(body));
}

// The shared path of createLead and updateLead. A row comes back only when the server accepted the
// request and its answer could be read as a lead.
QCoro::Task<std::optional<Lead>> LeadsController::sendLead(
    core::Rx<bool>& busy, std::function<QCoro::Task<EndpointReply>()> send, LeadSendTexts texts)
{
    // A second send while one is running is turned away without a message, which keeps a double
    // click from creating two leads.
    if (busy.peek())
        co_return std::nullopt;
    auto alive = lifetime().guard();
    busy = true;
    const EndpointReply r = co_await send();
    if (!alive)
        co_return std::nullopt;
    // `busy` refers to a member of the controller, so it may be written only after the check
    // above.
    busy = false;
    if (r.unanswered()) {
        errorText = texts.errorPrefix + r.error;
        co_return std::nullopt;
    }
    if (r.hasProgramText()) {
        errorText = r.error;
        co_return std::nullopt;
    }
    if (!r.ok()) {
        // The status fills %1, as in "Failed to create lead (500)".
        errorText = texts.refused.arg(r.status);
        co_return std::nullopt;
    }
    QString error;
    const auto object = json::parseObject(r.body, &error);
    // An accepted save with an unreadable answer also yields none, with the reason in errorText,
    // so the callers leave the list alone.
    auto row = object ? Lead::fromJson(*object, &error) : std::nullopt;
    if (!row)
        errorText = texts.errorPrefix + failure_text::unreadable(error, u"lead unreadable:");
    co_return row;
}

QCoro::Task<bool> LeadsController::createLead(json::Object body)
{
    // The lambda below holds `body` by reference and moves it out. That works because `body` lives
    // in this coroutine until the await ends and sendLead calls the lambda at most once.
    auto alive = lifetime().guard();
    // Made before it is awaited: the compiler destroys a temporary of a co_await expression twice.
    auto sending = sendLead(isCreating, [this, &body] { return m_service.createLead(std::move(body)); },
        { QStringLiteral("Create lead error: "), QStringLiteral("Failed to create lead (%1)") });
    const std::optional<Lead> row = co_await std::move(sending);
    if (!alive || !row)
        co_return false;
    // A saved lead shows at once at the top of the list, and counts.
    all.state.rows.insert(0, *row);
    // The total is raised by hand because the list is not loaded again after the insert.
    all.state.total = all.state.total.peek() + 1;
    co_return true;
}

QCoro::Task<bool> LeadsController::updateLead(qint64 id, json::Object body)
{
    auto alive = lifetime().guard();
    auto sending = sendLead(isUpdating, [this, id, &body] { return m_service.updateLead(id, std::move(body)); },
        { QStringLiteral("Update lead error: "), QStringLiteral("Failed to update lead (%1)") });
    const std::optional<Lead> row = co_await std::move(sending);
    if (!alive || !row)
        co_return false;
    // A lead that is not on the loaded pages has no row to replace; the update still counts as
    // saved.
    const QList<Lead>& list = all.state.rows.peek();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).id == id) {
            // The server's own version of the lead replaces the row, not the form's values, so
            // whatever the server changed shows too.
            all.state.rows.replace(i, *row);
            break;
        }
    co_return true;
}
