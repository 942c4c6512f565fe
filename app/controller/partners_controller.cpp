/*
 * Drives the partners area from what is typed on the page to the requests sent and the answers
 * shown. Applying filters freezes the typed texts into `filterQuery`, which the list's URL
 * callback puts into the page requests, so the query has to be set before the reload starts. The
 * form goes from its entries through `buildPartnerBody` to a create or an update, and a readable
 * answer flows back into the list. The filter, bulk and profile coroutines that write members
 * after a wait take a lifetime guard first and test it before writing.
 */
#include "controller/partners_controller.h"

#include "controller/assigned_leads_list.h"

#include "controller/detected_country.h"
#include "controller/list/record_profile_load.h"
#include "core/service_locator.h"
#include "models/paged_response.h"
#include "service/partners_service.h"
#include "utils/log.h"

#include <QPointer>
#include <QTimer>

namespace {

QString partnerTrimmed(const TextEditingController& field)
{
    return field.text().trimmed();
}

} // namespace

// The lead list reads `m_leadsOf` through a callback, so it follows the id of the moment instead
// of one fixed here. `m_leadsOf` is declared after `assignedLeads` and is not yet built at this
// point, so the callback must not be called during construction.
PartnersController::PartnersController()
    : MemberRecordsController(QStringLiteral("partnerSearchDebounce"))
    , assignedLeads(assigned_leads::list([this] { return m_leadsOf; }, serverError()))
{
    // The callback leaves its page size argument unused, because `listQuery` writes `kPageSize`
    // itself.
    list.config().url
        = [this](int page, int, const QString& search) { return PartnersService::listUrl(listQuery(page, search)); };
    m_emptyBeforeLoad = true;
    // The same five entries stand in `kPartnerTextFilters`. A new text filter has to be added in
    // both places, or its edits do not raise `hasFilterChanges`.
    for (TextEditingController* field : { &nameFilterController, &businessNameFilterController, &emailFilterController,
             &statusCountFilterController, &typeFilterController })
        connect(field, &TextEditingController::textChanged, this, [this] { hasFilterChanges = true; });
    selectedFilterCountries.changes(lifetime(), [this](const QString&) { hasFilterChanges = true; });
    // A dial code pasted in front of the number leaves it.
    connect(&phoneController, &TextEditingController::textChanged, this, [this](const QString& text) {
        // The `setText` below raises textChanged once more; that second pass gets its own text
        // back and stops, so the handler does not loop. With code 91, "+91 98765" becomes "98765"
        // and then stays.
        const QString code = selectedDialCode.peek().value_or(QString());
        const QString rest = withoutPastedDialCode(text, code);
        if (rest != text)
            phoneController.setText(rest);
    });
}

PartnersController::~PartnersController() = default;

void PartnersController::onInit()
{
    detected_country::fill(this);
    MemberRecordsController::onInit();
}

void PartnersController::onClose()
{
    MemberRecordsController::onClose();
    // `assignedLeads` belongs to this class and not to the base, so its loads are ended here.
    assignedLeads.cancel();
}

// ---- The list ----------------------------------------------------------------

PartnersController::Query PartnersController::listQuery(int page, const QString& search) const
{
    Query q { { QStringLiteral("all"), QStringLiteral("false") },
        { QStringLiteral("page_size"), QString::number(kPageSize) }, { QStringLiteral("page"), QString::number(page) },
        { QStringLiteral("ordering"), QStringLiteral("-createdAt") } };
    // These are the filters as last applied, not what the entries hold now, so a next page asks
    // with the same filters as the first one even while new ones are being typed.
    if (filterQuery)
        q.append(*filterQuery);
    // The search typed now applies together with the filters.
    if (!search.isEmpty())
        q.append({ QStringLiteral("search"), search });
    return q;
}

// ---- Filters -----------------------------------------------------------------

namespace {

struct PartnerTextFilter {
    const char* key;
    TextEditingController PartnersController::*field;
};

// One row serves the query, the chips, the clearing and the removal of a chip. The key is both the
// server's parameter name and the chip's key, so changing it changes both.
constexpr PartnerTextFilter kPartnerTextFilters[] = {
    { "name", &PartnersController::nameFilterController },
    { "business_name", &PartnersController::businessNameFilterController },
    { "email", &PartnersController::emailFilterController },
    { "status_count", &PartnersController::statusCountFilterController },
    { "type", &PartnersController::typeFilterController },
};

// Splits the comma-joined names, trims them and drops blank pieces: "India, ,Nepal" gives India
// and Nepal, and an empty text gives an empty list.
QStringList partnerCountryItems(const QString& joined)
{
    QStringList out;
    for (const QString& item : joined.split(u','))
        if (!item.trimmed().isEmpty())
            out << item.trimmed();
    return out;
}

} // namespace

QCoro::Task<> PartnersController::applyPartnerFilters()
{
    const core::Lifetime::Guard alive = lifetime().guard();
    isApplyingFilters = true;
    Query q;
    // Entries that are blank after trimming add no key, so an unused filter does not reach the
    // server as an empty value.
    for (const PartnerTextFilter& f : kPartnerTextFilters)
        if (const QString text = (this->*f.field).text().trimmed(); !text.isEmpty())
            q.append({ QString::fromLatin1(f.key), text });
    // The countries travel as one value with their commas, not as one key per country.
    if (!selectedFilterCountries.peek().isEmpty())
        q.append({ QStringLiteral("country"), selectedFilterCountries.peek() });
    filterQuery = std::move(q);
    isFilterApplied = true;
    calculateAppliedFilters();
    co_await refreshPartners();
    if (!alive)
        co_return;
    hasFilterChanges = false;
    isApplyingFilters = false;
}

// Rebuilds the chips from scratch. Each country gets a chip of its own with its name as the value,
// which `removeAppliedFilter` needs to take out just that one; a text chip carries no value, since
// its key is enough.
void PartnersController::calculateAppliedFilters()
{
    QList<AppliedFilter> chips;
    for (const PartnerTextFilter& f : kPartnerTextFilters)
        if (const QString text = (this->*f.field).text(); !text.isEmpty())
            chips.append({ QString::fromLatin1(f.key), text, {} });
    for (const QString& country : partnerCountryItems(selectedFilterCountries.peek()))
        chips.append({ QStringLiteral("country"), country, country });
    appliedFilters.assign(std::move(chips));
}

void PartnersController::clearPartnerFilter()
{
    for (const PartnerTextFilter& f : kPartnerTextFilters)
        (this->*f.field).clear();
    selectedFilterCountries = QString();
    filterQuery.reset();
    isFilterApplied = false;
    // Emptying the entries above can raise `hasFilterChanges` through the constructor's
    // connections, so it is lowered only after them.
    hasFilterChanges = false;
    calculateAppliedFilters();
    loadFirstPage();
}

// Empties what the chip stands for, then lets `applyPartnerFilters` build the whole query again.
// The other entries are read as they stand, so edits not yet applied go along with the removal.
void PartnersController::removeAppliedFilter(const QString& key, const QVariant& value)
{
    bool known = false;
    for (const PartnerTextFilter& f : kPartnerTextFilters)
        if (key == QLatin1String(f.key)) {
            (this->*f.field).clear();
            known = true;
        }
    if (key == u"country") {
        known = true;
        // A missing or empty value means all countries at once.
        if (!value.isValid() || value.toString().isEmpty()) {
            selectedFilterCountries = QString();
        } else {
            // With "India,Nepal" and the value India, "Nepal" remains. Taking out the last name
            // leaves an empty text, for which `applyPartnerFilters` adds no country key.
            QStringList items = partnerCountryItems(selectedFilterCountries.peek());
            items.removeOne(value.toString());
            selectedFilterCountries = items.join(u',');
        }
    }
    // A key that fits no filter changes nothing and starts no reload.
    if (known)
        lifetime().start(applyPartnerFilters());
}

// ---- Selection and bulk actions ----------------------------------------------

const BulkTexts& PartnersController::deleteTexts()
{
    static const BulkTexts texts { QStringLiteral("deleted"), QStringLiteral("Partner deleted successfully"),
        QStringLiteral("Partners deleted successfully"), QStringLiteral("Failed to delete partners") };
    return texts;
}

QCoro::Task<BulkOutcome> PartnersController::deleteRows(QList<qint64> ids)
{
    return deleteRowsWith(std::move(ids), &PartnersService::remove, deleteTexts());
}

namespace {

// The server's `detail` of a refusal, else `fallback`.
QString partnerDetailOf(const EndpointReply& reply, const QString& fallback)
{
    // With status 0 the reply's own error text is the reason, and the body is not looked at.
    if (reply.status == 0)
        return reply.error;
    const std::optional<json::Object> object = json::parseObject(reply.body);
    if (!object)
        return fallback;
    const auto it = object->find("detail");
    if (it == object->end() || it->value().is_null())
        return fallback;
    // A plain value is shown as text; an object or an array is shown as its JSON, so a structured
    // reason still reaches the user.
    return it->value().is_structured() ? QString::fromUtf8(json::serialize(it->value()))
                                       : json::displayText(it->value());
}

} // namespace

QCoro::Task<bool> PartnersController::moveToTeams()
{
    // A copy, so a selection changed during the request does not alter what was asked for. An
    // empty selection sends nothing, answers false and leaves `errorMessage` as it was.
    const QList<qint64> ids = list.state.selectedIds.peek();
    if (ids.isEmpty())
        co_return false;
    const core::Lifetime::Guard alive = lifetime().guard();
    const EndpointReply reply = co_await PartnersService::moveToTeams(ids);
    if (!alive)
        co_return false;
    // Success empties the text, so the reason of an earlier refusal does not linger.
    errorMessage = reply.ok() ? QString() : partnerDetailOf(reply, QStringLiteral("Failed to move to teams"));
    co_return reply.ok();
}

QCoro::Task<bool> PartnersController::bulkAssignToBusiness(QList<qint64> businessIds)
{
    const QList<qint64> ids = list.state.selectedIds.peek();
    // Both sides must name something: without a partner or without a business no request is sent.
    if (ids.isEmpty() || businessIds.isEmpty())
        co_return false;
    const core::Lifetime::Guard alive = lifetime().guard();
    const EndpointReply reply = co_await PartnersService::bulkAssignBusiness(businessIds, ids);
    if (!alive)
        co_return false;
    errorMessage = reply.ok() ? QString() : partnerDetailOf(reply, QStringLiteral("Failed to assign business"));
    co_return reply.ok();
}

QCoro::Task<bool> PartnersController::addPartnersToList(qint64 listId)
{
    const QList<qint64> ids = list.state.selectedIds.peek();
    if (ids.isEmpty())
        co_return false;
    // No member is touched after this wait, so no lifetime guard is needed.
    const EndpointReply reply = co_await PartnersService::addToList(listId, ids);
    co_return reply.ok();
}

// A refused request and an unreadable answer both give an empty array, the same as a page without
// rows.
QCoro::Task<json::Array> PartnersController::fetchPartnerLists(int page, QString search)
{
    const EndpointReply reply = co_await PartnersService::partnerLists(page, search);
    if (!reply.ok())
        co_return json::Array {};
    json::Array rows;
    if (const auto page = paged::readObjects(reply.body))
        for (const json::Object& row : page->results)
            rows.push_back(row);
    co_return rows;
}

// ---- The form ----------------------------------------------------------------

const QStringList& PartnersController::partnerTypes()
{
    static const QStringList types { QStringLiteral("Solution"), QStringLiteral("Technology") };
    return types;
}

// Spaces and dashes are ignored in the search for the prefix, but they leave the text only when it
// is found: with code 91, "+91 98765-43210" gives "9876543210", while "98765-43210" comes back
// unchanged.
QString PartnersController::withoutPastedDialCode(const QString& text, const QString& dialCode)
{
    if (dialCode.isEmpty())
        return text;
    QString compact = text.trimmed();
    compact.remove(u' ');
    compact.remove(u'-');
    const QString prefix = u'+' + dialCode;
    // A text that is the prefix and nothing more is kept, so "+91" does not vanish under the user
    // while the number is still being typed.
    if (!compact.startsWith(prefix) || compact.size() == prefix.size())
        return text;
    return compact.mid(prefix.size());
}

std::optional<QPair<QString, QString>> PartnersController::parsePhoneNumber(const QString& contact)
{
    QString text = contact;
    for (QChar c : { QChar(u' '), QChar(u'-'), QChar(u'('), QChar(u')') })
        text.remove(c);
    if (!text.startsWith(u'+'))
        return std::nullopt;
    const QString digits = text.mid(1);
    const qsizetype n = digits.size();
    if (n < 11)
        return std::nullopt;
    // The length alone picks the code, so that at least ten digits are left for the number: 11
    // digits split as 1 and 10, 12 as 2 and 10, 13 as 3 and 10, and longer ones keep a code of 3.
    // "+919876543210" has 12 digits and gives 91 and 9876543210.
    const int code = n >= 13 ? 3 : (n == 12 ? 2 : 1);
    return QPair<QString, QString>(digits.left(code), digits.mid(code));
}

json::Object PartnersController::buildPartnerBody(bool creating, const QString& password) const
{
    json::Object o;
    const QString typedPassword = password.trimmed();
    // The business goes along only with a typed password. When none is selected the key is null,
    // and it stays in the body because the last loop drops only empty texts.
    if (creating && !typedPassword.isEmpty())
        o["business_record_id"]
            = selectedBusiness.peek() ? json::Value(selectedBusiness.peek()->id) : json::Value(nullptr);
    o["contactPerson"] = json::fromQString(partnerTrimmed(contactPersonController));
    o["email"] = json::fromQString(partnerTrimmed(emailController));
    // A blank password on an edit is left out, so the stored one stays.
    if (creating || !typedPassword.isEmpty())
        o["password"] = json::fromQString(typedPassword);
    const QString number = partnerTrimmed(phoneController);
    // With code 91, "9876543210" goes out as "+919876543210"; without a code the number goes as
    // typed.
    const QString code = selectedDialCode.peek().value_or(QString());
    // A number with its own "+" is whole: no code goes in front of it.
    QString phone = !code.isEmpty() && !number.isEmpty() && !number.startsWith(u'+') ? u'+' + code + number : number;
    // A stored number without "+" that was not edited goes back as stored.
    if (!creating && m_prefilledPhone && m_prefilledPhone->first == phoneController.text())
        phone = m_prefilledPhone->second.trimmed();
    o["phone"] = json::fromQString(phone);
    // A selected country wins; the entry's text counts only while none is selected.
    o["country"] = json::fromQString(
        selectedCountry.peek() ? selectedCountry.peek()->trimmed() : partnerTrimmed(countryTextController));
    o["state"] = json::fromQString(partnerTrimmed(stateController));
    o["city"] = json::fromQString(partnerTrimmed(cityController));
    o["type"] = json::fromQString(selectedType.peek().value_or(QString()).trimmed());
    o["nda_signed"] = ndaSigned.peek();
    o["partnership_agreement"] = partnershipAgreement.peek();
    o["group_name"] = "Partner";
    // Copies the keys in their order and leaves out those with an empty text, while null and false
    // stay. An unfilled field is therefore absent from the body instead of being sent blank.
    json::Object kept;
    for (const auto& entry : o)
        if (!entry.value().is_string() || !entry.value().get_string().empty())
            kept.emplace(entry.key(), entry.value());
    return kept;
}

// The body is built before the request starts, so changes made to the form while it runs do not
// reach the server. Having an id or not also decides which rules `buildPartnerBody` follows.
QCoro::Task<bool> PartnersController::savePartner(std::optional<qint64> editingId, QString password)
{
    if (!editingId)
        co_return co_await createPartner(buildPartnerBody(true, password));
    co_return co_await updatePartner(*editingId, buildPartnerBody(false, password));
}

QCoro::Task<bool> PartnersController::createPartner(json::Object body)
{
    // Calling `send` moves the body out, hence `mutable`. It may be called only once, since a
    // second call would send what the move left behind.
    std::function<QCoro::Task<EndpointReply>()> send
        = [body = std::move(body)]() mutable { return PartnersService::create(std::move(body)); };
    const std::optional<QByteArray> sent = co_await sendForm(isCreating, std::move(send));
    if (!sent)
        co_return false;
    const std::optional<json::Object> answer = json::parseObject(*sent);
    // The server has accepted the partner by now, so an answer that cannot be read still counts as
    // a success; `showCreated` is then given nothing.
    co_await showCreated(answer ? Partner::fromJson(*answer) : std::nullopt);
    co_return true;
}

QCoro::Task<bool> PartnersController::updatePartner(qint64 id, json::Object body)
{
    std::function<QCoro::Task<EndpointReply>()> send
        = [id, body = std::move(body)]() mutable { return PartnersService::update(id, std::move(body)); };
    const std::optional<QByteArray> sent = co_await sendForm(isUpdating, std::move(send));
    if (!sent)
        co_return false;
    // The row changes only when the answer reads as a partner. Otherwise the row stays as it was
    // and the update still reports success.
    if (const std::optional<json::Object> answer = json::parseObject(*sent))
        if (std::optional<Partner> row = Partner::fromJson(*answer))
            list.state.replaceRow(id, std::move(*row));
    co_return true;
}

void PartnersController::prefillFromPartnerDetail(const PartnerDetails& details)
{
    const PartnerUser& user = details.user;
    emailController.setText(user.email.trimmed());
    // Without a full name the first and last names are joined; the trim removes the space left
    // over when one of them is missing.
    contactPersonController.setText(
        !user.name.trimmed().isEmpty() ? user.name : QString(user.firstName + u' ' + user.lastName).trimmed());
    // Forgotten before the new contact is looked at, or the stored number of the record shown
    // before could be sent back for this one.
    m_prefilledPhone.reset();
    const QString contact = user.contact.trimmed();
    if (!contact.isEmpty()) {
        if (const auto split = parsePhoneNumber(contact)) {
            selectedDialCode = std::optional<QString>(split->first);
            phoneController.setText(split->second);
        } else if (contact.startsWith(u'+')) {
            // A whole number that could not be split (no known code, or no
            // number library): shown and kept as stored.
            selectedDialCode = std::nullopt;
            // The dial code has to be emptied before this text is set, because the constructor's
            // handler strips a matching code. With 91 still selected, a stored "+919876543" would
            // be cut to "9876543".
            phoneController.setText(contact);
        } else {
            // A contact without "+" shows only its digits: "98765 43210" is shown as "9876543210",
            // and the pair kept below lets `buildPartnerBody` recognise the untouched text and
            // send the stored form.
            QString digits;
            for (QChar c : contact)
                if (c.isDigit())
                    digits += c;
            phoneController.setText(digits);
            // Unedited, it goes back as it is stored.
            m_prefilledPhone = QPair<QString, QString>(digits, contact);
        }
    } else {
        phoneController.clear();
    }
    // A record without a country keeps none: the detected one is not written into it.
    const QString country = details.country.trimmed();
    selectedCountry = country.isEmpty() ? std::nullopt : std::optional<QString>(country);
    countryTextController.setText(country);
    // A phone country that is already set is kept; the record's country only fills the gap.
    if (!country.isEmpty() && !phoneCountry.peek())
        phoneCountry = std::optional<QString>(country);
    stateController.setText(details.state.trimmed());
    cityController.setText(details.city.trimmed());
    selectedType = details.type.isEmpty() ? std::nullopt : std::optional<QString>(details.type);
    ndaSigned = user.ndaSigned;
    partnershipAgreement = user.partnershipAgreement;
}

void PartnersController::clearPartnerForm()
{
    for (TextEditingController* field : { &emailController, &contactPersonController, &phoneController,
             &countryTextController, &stateController, &cityController })
        field->clear();
    // The stored number goes together with the text it was compared with, so it cannot match in a
    // later edit.
    m_prefilledPhone.reset();
    selectedType = std::nullopt;
    ndaSigned = false;
    partnershipAgreement = false;
}

void PartnersController::selectBusiness(const std::optional<Business>& business)
{
    selectedBusiness = business;
}

// ---- The profile -------------------------------------------------------------

void PartnersController::initPartnerProfile(const QVariant& arguments)
{
    // The user is a copy taken from the details, so both are emptied together. `profileIdToLoad`
    // is handed the same step.
    const std::function<void()> forget = [this] {
        partnerDetails = std::nullopt;
        partnerUser = std::nullopt;
    };
    const std::optional<qint64> id = profileIdToLoad(arguments, partnerDetails, forget);
    if (!id)
        return;
    // The partner shown before never stands for this one while it loads.
    if (partnerDetails.peek() && partnerDetails.peek()->id != *id) {
        forget();
        // These leads belong to the partner being left, so they go before the new load starts.
        assignedLeads.reset();
    }
    lifetime().start(fetchPartnerById(*id));
}

QCoro::Task<> PartnersController::fetchPartnerById(qint64 id)
{
    const core::Lifetime::Guard alive = lifetime().guard();
    std::optional<PartnerDetails> record = co_await loadProfile<PartnerDetails>(
        id, &PartnersService::details,
        [](const json::Object& object, QString* error) { return PartnerDetails::read(object, error); }, QString());
    if (!alive || !record)
        co_return;
    // The user has to be copied out before the record is moved away on the next line. This order
    // also means that whoever reacts to `partnerDetails` finds the matching user already in place.
    partnerUser = std::optional<PartnerUser>(record->user);
    partnerDetails = std::move(record);
}

QCoro::Task<> PartnersController::fetchAssignedLeads(qint64 partnerId)
{
    // `m_leadsOf` is the id that the callback given to the list in the constructor reads.
    co_await assigned_leads::show(assignedLeads, m_leadsOf, partnerId);
}

QCoro::Task<EndpointReply> PartnersController::updatePersonalDetails(qint64 id, json::Object body)
{
    co_return co_await PartnersService::update(id, std::move(body));
}

QCoro::Task<bool> PartnersController::unassignLeadFromPartner(qint64 leadId, qint64 partnerId)
{
    // Only the partner shown: a late click of a page left behind acts on nothing.
    if (!partnerDetails.peek() || partnerDetails.peek()->id != partnerId)
        co_return false;
    const core::Lifetime::Guard alive = lifetime().guard();
    const EndpointReply reply = co_await PartnersService::unassignLead(leadId, partnerId);
    if (!alive || !reply.ok())
        co_return false;
    // Another partner may have been opened during the request. The lead is unassigned on the
    // server all the same, so the answer is true, but the list now shown is not this partner's and
    // is left alone.
    if (!partnerDetails.peek() || partnerDetails.peek()->id != partnerId)
        co_return true;
    assigned_leads::drop(assignedLeads, leadId);
    co_return true;
}
