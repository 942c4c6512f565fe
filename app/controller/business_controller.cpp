/*
 * Lists businesses by page with filters and search, and carries their bulk delete, saved lists,
 * export, form and profile. Filter inputs are drafts: applyFilter copies them into m_appliedQuery,
 * and the list's URL is built from that copy, so typing alone does not change what a page request
 * asks for. The form fields become a JSON body that is sent as a create or an update, after which
 * the shown rows are patched or the list is loaded again. Work that goes on after a request holds
 * a lifetime guard or a QPointer in several places, because the controller may be gone by the time
 * the answer comes.
 */
#include "controller/business_controller.h"

#include "controller/access/access_controller.h"
#include "core/service_locator.h"
#include "service/api_path.h"
#include "service/business_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

const QString kBusinessFailed = QStringLiteral("Server error");

} // namespace

BusinessController::BusinessController()
    : MemberRecordsController(QStringLiteral("businessSearchDebounce"))
{
    // The callback reads m_appliedQuery when it is called, not when it is set up here, so a new
    // query must be stored before the load that should use it. The unnamed argument is not used
    // for the URL.
    RecordList<Business>::Config& c = list.config();
    // The filters applied are the controller's.
    c.url = [this](int page, int, const QString& search) { return listUrl(page, search); };
    // The rows of another query never stay on screen while the new one loads.
    c.emptyOnFirstPage = true;
}

BusinessController::~BusinessController() = default;

bool BusinessController::roleAllowed()
{
    // The registration is checked before the lookup, so without an access controller the answer is
    // simply no.
    return core::isRegistered<AccessController>() && core::find<AccessController>()->isMasterAdmin();
}

// ---- The list ----------------------------------------------------------------

QString BusinessController::listUrl(int page, const QString& search) const
{
    return BusinessService::listUrl(m_appliedQuery, search, page);
}

QCoro::Task<Result<QList<Business>>> BusinessController::fetchBusinessPage(int page, QString search)
{
    // The caller may outlive the controller while the request is on its way. This method asks for
    // its own page, newest first, by search text alone: it neither uses the applied filters nor
    // touches the shown list.
    QPointer<BusinessController> self(this);
    const Result<QList<json::Object>> answer
        = co_await endpoint::rows(query::ListUrl(ApiPath::getBusiness())
                                      .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
                                      .page(page)
                                      .pageSize(kPageSize)
                                      .search(search)
                                      .toString(),
            QStringLiteral("Failed to load businesses"));
    // When the controller is gone the caller gets this result as constructed, with neither rows
    // nor an error filled in.
    Result<QList<Business>> out;
    if (!self)
        co_return out;
    if (!answer.ok()) {
        out.error = answer.error;
        co_return out;
    }
    QList<Business> rows;
    for (const json::Object& row : *answer.value)
        rows.append(Business::fromJson(row));
    out.value = std::move(rows);
    co_return out;
}

// ---- Filters -----------------------------------------------------------------

namespace {

// Ties a query key to the controller's text field through a member pointer. The same table drives
// the query, the chips, the removal of one filter and the clearing of all, so a new row here takes
// part in each of them.
struct BusinessTextFilter {
    const char* key;
    TextEditingController BusinessController::*field;
};

// The order of the rows is the order of the query parameters and of the chips.
constexpr BusinessTextFilter kBusinessTextFilters[] = {
    { "business_name", &BusinessController::businessNameFilterController },
    { "name", &BusinessController::nameFilterController },
    { "email", &BusinessController::emailFilterController },
};

// The counterpart for filters picked from a fixed set of options; an empty string means that none
// is chosen.
struct BusinessChoiceFilter {
    const char* key;
    core::Rx<QString> BusinessController::*value;
};

constexpr BusinessChoiceFilter kBusinessChoiceFilters[] = {
    { "state", &BusinessController::selectedFilterState },
    { "city", &BusinessController::selectedFilterCity },
    { "status", &BusinessController::selectedFilterStatus },
};

} // namespace

const QStringList& BusinessController::stateOptions()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList options { QStringLiteral("California"), QStringLiteral("Texas"),
        QStringLiteral("New York"), QStringLiteral("Karnataka"), QStringLiteral("Maharashtra"), QStringLiteral("Delhi"),
        QStringLiteral("Uttar Pradesh") };
    return options;
}

const QStringList& BusinessController::cityOptions()
{
    // Cities, not states.
    static const QStringList options { QStringLiteral("Los Angeles"), QStringLiteral("Houston"),
        QStringLiteral("New York City"), QStringLiteral("Bengaluru"), QStringLiteral("Mumbai"),
        QStringLiteral("New Delhi"), QStringLiteral("Lucknow") };
    return options;
}

const QStringList& BusinessController::statusOptions()
{
    static const QStringList options { QStringLiteral("Active"), QStringLiteral("Inactive") };
    return options;
}

bool BusinessController::hasAnyFilterSelected() const
{
    // Looks at the inputs as they stand, applied or not. Spaces alone do not count as a text
    // filter.
    for (const BusinessTextFilter& f : kBusinessTextFilters)
        if (!(this->*f.field).text().trimmed().isEmpty())
            return true;
    if (!selectedFilterCountries.peek().isEmpty())
        return true;
    for (const BusinessChoiceFilter& f : kBusinessChoiceFilters)
        if (!(this->*f.value).peek().isEmpty())
            return true;
    return false;
}

BusinessController::Query BusinessController::filterInputs() const
{
    // Blank inputs are left out, so the query has no empty parameters, and an untouched filter
    // panel gives an empty query, which createBusiness takes to mean that no filter is in force.
    Query q;
    for (const BusinessTextFilter& f : kBusinessTextFilters)
        if (const QString text = (this->*f.field).text().trimmed(); !text.isEmpty())
            q.append({ QString::fromLatin1(f.key), text });
    QStringList countries;
    // Several countries travel in one parameter: " India", "" and "Nepal" become country =
    // "India,Nepal".
    for (const QString& c : selectedFilterCountries.peek())
        if (!c.trimmed().isEmpty())
            countries << c.trimmed();
    if (!countries.isEmpty())
        q.append({ QStringLiteral("country"), countries.join(u',') });
    for (const BusinessChoiceFilter& f : kBusinessChoiceFilters)
        if (const QString text = (this->*f.value).peek().trimmed(); !text.isEmpty())
            q.append({ QString::fromLatin1(f.key), text });
    return q;
}

QCoro::Task<> BusinessController::applyFilter()
{
    // A call made while another is still reloading returns at once, without reading the inputs.
    if (isApplyingFilters.peek())
        co_return;
    // Taken before the wait: if the controller is destroyed during the reload, the flag below must
    // not be written, as its memory is gone.
    const core::Lifetime::Guard alive = lifetime().guard();
    isApplyingFilters = true;
    calculateAppliedFilters();
    // Must come before the reload, whose URL is built from this copy. The chips and the query are
    // both taken before the first wait, so they describe the same inputs.
    m_appliedQuery = filterInputs();
    qCDebug(lcApp).noquote() << "FILTER URL =>" << listUrl(1, list.state.searchText.peek());
    co_await refreshBusiness();
    if (!alive)
        co_return;
    isApplyingFilters = false;
}

void BusinessController::calculateAppliedFilters()
{
    // The chips are rebuilt as a whole from the inputs, in the order of the query. A country's
    // chip carries the untrimmed text as its value, because removeAppliedFilter looks for an exact
    // match in the selected countries.
    QList<AppliedFilter> chips;
    for (const BusinessTextFilter& f : kBusinessTextFilters)
        if (const QString text = (this->*f.field).text().trimmed(); !text.isEmpty())
            chips.append({ QString::fromLatin1(f.key), text, {} });
    for (const QString& country : selectedFilterCountries.peek())
        if (!country.trimmed().isEmpty())
            chips.append({ QStringLiteral("country"), country, country });
    for (const BusinessChoiceFilter& f : kBusinessChoiceFilters)
        if (const QString value = (this->*f.value).peek(); !value.trimmed().isEmpty())
            chips.append({ QString::fromLatin1(f.key), value, {} });
    appliedFilters.assign(std::move(chips));
}

void BusinessController::removeAppliedFilter(const QString& key, const QVariant& value)
{
    // Changes the inputs and the chips but not m_appliedQuery, so the list keeps its rows until
    // applyFilter runs. A key found in none of the tables clears nothing.
    for (const BusinessTextFilter& f : kBusinessTextFilters)
        if (key == QLatin1String(f.key))
            (this->*f.field).clear();
    for (const BusinessChoiceFilter& f : kBusinessChoiceFilters)
        if (key == QLatin1String(f.key))
            (this->*f.value) = QString();
    if (key == u"country") {
        // Countries share one key, so the value tells which one goes: with India and Nepal
        // selected, "India" leaves Nepal. Without a value the whole selection goes.
        if (!value.isValid() || value.toString().isEmpty()) {
            selectedFilterCountries.clear();
        } else {
            QList<QString> items = selectedFilterCountries.peek();
            items.removeAll(value.toString());
            selectedFilterCountries.assign(std::move(items));
        }
    }
    calculateAppliedFilters();
}

QCoro::Task<> BusinessController::removeChip(QString key)
{
    // The search text belongs to the list's state, not to the filter inputs, so it is cleared
    // here. Stopping the timer keeps a pending search from loading the list again after
    // applyFilter has done so.
    if (key == u"search") {
        list.state.searchText = QString();
        m_searchTimer->stop();
    } else {
        removeAppliedFilter(key);
    }
    co_await applyFilter();
}

QCoro::Task<> BusinessController::clearDealFilterAndReload()
{
    for (const BusinessTextFilter& f : kBusinessTextFilters)
        (this->*f.field).clear();
    selectedFilterCountries.clear();
    for (const BusinessChoiceFilter& f : kBusinessChoiceFilters)
        (this->*f.value) = QString();
    appliedFilters.clear();
    // Emptied directly and not through applyFilter, which would turn the call away while another
    // apply is running. It has to be empty before the reload below builds its URL.
    m_appliedQuery.clear();
    // One reload, not a second one when the search timer fires.
    list.state.searchText = QString();
    m_searchTimer->stop();
    co_await refreshBusiness();
}

// ---- Selection and the bulk delete -------------------------------------------

const BulkTexts& BusinessController::deleteTexts()
{
    static const BulkTexts texts { QStringLiteral("deleted"), QStringLiteral("Business deleted successfully"),
        QStringLiteral("Business deleted successfully"), QStringLiteral("Failed to delete business") };
    return texts;
}

QCoro::Task<BulkOutcome> BusinessController::deleteRows(QList<qint64> ids)
{
    return deleteRowsWith(std::move(ids), &BusinessService::remove, deleteTexts());
}

// ---- Saved lists -------------------------------------------------------------

QCoro::Task<json::Array> BusinessController::fetchBusinessLists(int page, QString search)
{
    // Two shapes of answer are read: a bare array, or an object holding the array under "results".
    // A failed request, an unreadable body or another shape gives an empty array, so the caller
    // cannot tell a failure from having no lists.
    const EndpointReply reply = co_await BusinessService::businessLists(page, search);
    if (!reply.ok())
        co_return json::Array {};
    const std::optional<json::Value> value = json::parse(reply.body);
    if (!value)
        co_return json::Array {};
    if (value->is_array())
        co_return value->get_array();
    if (value->is_object())
        if (const auto it = value->get_object().find("results");
            it != value->get_object().end() && it->value().is_array())
            co_return it->value().get_array();
    co_return json::Array {};
}

QCoro::Task<bool> BusinessController::addBusinessToList(qint64 listId)
{
    // The selection is copied before the request, so ticking other rows during the wait does not
    // change what is sent. With nothing selected the answer is false, with no request and no
    // message.
    const QList<qint64> ids = list.state.selectedIds.peek();
    if (ids.isEmpty())
        co_return false;
    const core::Lifetime::Guard alive = lifetime().guard();
    const EndpointReply reply = co_await BusinessService::addToList(listId, ids);
    if (!alive)
        co_return false;
    // With status 0 the reply's own error text is shown; any other failure gets the fixed
    // sentence.
    if (!reply.ok())
        errorMessage = reply.status == 0 ? reply.error : QStringLiteral("Failed to add business to list");
    co_return reply.ok();
}

QCoro::Task<EndpointReply> BusinessController::fetchExport(int page, int size)
{
    // Hands back the reply as it came and uses no member, so no guard is needed after the wait.
    // Neither the filters nor the selection are passed on.
    co_return co_await BusinessService::exportPage(page, size);
}

// ---- The form ----------------------------------------------------------------

namespace {

void putBusinessText(json::Object& body, const char* key, const QString& value)
{
    body[key] = json::fromQString(value);
}

} // namespace

json::Object BusinessController::buildBusinessBody(const QString& password) const
{
    const QString phone = phoneController.text().trimmed();
    QString phoneNumber = phone;
    const QString dial = selectedDialCode.peek().value_or(QString());
    // The dial code is put in front of a number that was typed or changed: code "91" and "98765"
    // give "+9198765". A prefilled "98765" left alone stays "98765" even with a code chosen,
    // because it may have been stored without one on purpose or not, and saving another field must
    // not alter it. Without a dial code the typed text goes as it is.
    if (m_prefilledPhone && phone == m_prefilledPhone->first && !m_prefilledPhone->second.trimmed().startsWith(u'+'))
        phoneNumber = m_prefilledPhone->second.trimmed(); // an unedited stored number goes back as it was
    else if (!dial.isEmpty() && !phone.isEmpty())
        phoneNumber = QStringLiteral("+") + dial + phone;
    json::Object b;
    putBusinessText(b, "business_name", businessNameController.text().trimmed());
    putBusinessText(b, "contact_person", contactPersonController.text().trimmed());
    putBusinessText(b, "email", emailController.text().trimmed());
    // A blank password is left out altogether, so an edit that does not set one sends no password
    // key.
    if (!password.trimmed().isEmpty())
        putBusinessText(b, "password", password.trimmed());
    putBusinessText(b, "status", formStatus.peek());
    // These keys are sent when they hold text, unlike the name, contact person, e-mail and status
    // above, which are in the body even when empty.
    const std::pair<const char*, QString> optional[] = {
        { "website_url", websiteController.text().trimmed() },
        { "linkedin_url", linkedinController.text().trimmed() },
        { "facebook_url", facebookController.text().trimmed() },
        { "twitter_url", twitterController.text().trimmed() },
        { "phone_number", phoneNumber },
        { "country", countryTextController.text().trimmed() },
        { "state", stateController.text().trimmed() },
        { "city", cityController.text().trimmed() },
        { "address", addressController.text().trimmed() },
        { "zip_code", zipCodeController.text().trimmed() },
    };
    for (const auto& [key, value] : optional)
        if (!value.isEmpty())
            putBusinessText(b, key, value);
    return b;
}

QCoro::Task<bool> BusinessController::saveBusiness(std::optional<qint64> editingId, QString password)
{
    // The fields are read before the request starts, so what is typed while it is on its way is
    // not part of it.
    json::Object body = buildBusinessBody(password);
    if (editingId)
        co_return co_await updateBusiness(*editingId, std::move(body));
    co_return co_await createBusiness(std::move(body));
}

QCoro::Task<bool> BusinessController::createBusiness(json::Object body)
{
    // The body is moved out when the function is called, so it serves for one call. The lambda is
    // no coroutine itself: it passes the body on and returns the service's task, which therefore
    // does not depend on the lambda's captures.
    std::function<QCoro::Task<EndpointReply>()> send
        = [body = std::move(body)]() mutable { return BusinessService::create(std::move(body)); };
    const std::optional<QByteArray> sent = co_await sendForm(isCreating, std::move(send));
    if (!sent)
        co_return false;
    const std::optional<json::Object> object = json::parseObject(*sent);
    std::optional<Business> created = object ? Business::read(*object) : std::nullopt;
    // The new row is put on top without a reload when the answer holds a record with a positive id
    // and neither a filter nor a search is in force; otherwise the row might not belong in the
    // list. The applied query counts here, so filters typed but not yet applied make no
    // difference.
    if (created && created->id > 0 && m_appliedQuery.isEmpty() && list.state.searchText.peek().trimmed().isEmpty()) {
        QList<Business> rows = businesses.peek();
        rows.prepend(std::move(*created));
        businesses.assign(std::move(rows));
    } else {
        // Stored though not readable here (or outside the filter shown): the
        // list shows what the server holds.
        lifetime().start(refreshBusiness());
    }
    // The reload is started but not waited for: the form learns of the success at once, and a
    // failed reload does not make a stored business look unsaved.
    co_return true;
}

QCoro::Task<bool> BusinessController::updateBusiness(qint64 id, json::Object body)
{
    std::function<QCoro::Task<EndpointReply>()> send
        = [id, body = std::move(body)]() mutable { return BusinessService::update(id, std::move(body)); };
    const std::optional<QByteArray> sent = co_await sendForm(isUpdating, std::move(send));
    if (!sent)
        co_return false;
    const std::optional<json::Object> object = json::parseObject(*sent);
    // An answer that cannot be read as a business leaves the old row in place and still counts as
    // success, since the request itself went through.
    if (std::optional<Business> updated = object ? Business::read(*object) : std::nullopt; updated) {
        QList<Business> rows = businesses.peek();
        // The row is sought by the id that was asked for. A business that is not among the loaded
        // rows is not added.
        const auto it = std::find_if(rows.begin(), rows.end(), [id](const Business& b) { return b.id == id; });
        if (it != rows.end()) {
            *it = std::move(*updated);
            businesses.assign(std::move(rows));
        }
    }
    co_return true;
}

void BusinessController::resetBusinessForm()
{
    for (TextEditingController* field : { &businessNameController, &contactPersonController, &emailController,
             &websiteController, &linkedinController, &facebookController, &twitterController, &phoneController,
             &countryTextController, &stateController, &cityController, &addressController, &zipCodeController })
        field->clear();
    formStatus = QStringLiteral("Active");
    selectedCountry = std::nullopt;
    selectedDialCode = std::nullopt;
    phoneCountry = std::nullopt;
    // Without this, a number typed for the next business could equal the previous one's and be
    // taken for an unedited stored number, which skips the dial code.
    m_prefilledPhone.reset();
}

void BusinessController::prefillFromBusiness(const Business& record)
{
    // Needed first, because the lines below do not set everything: the dial code is not touched,
    // and the selected country is set when the record has one. Values of the record edited before
    // would otherwise remain.
    resetBusinessForm();
    businessNameController.setText(record.businessName);
    contactPersonController.setText(record.user.name);
    emailController.setText(record.user.email);
    websiteController.setText(record.websiteUrl.value_or(QString()));
    linkedinController.setText(record.linkedinUrl.value_or(QString()));
    facebookController.setText(record.facebookUrl.value_or(QString()));
    twitterController.setText(record.xTwitterUrl.value_or(QString()));
    addressController.setText(record.address);
    cityController.setText(record.city);
    stateController.setText(record.state);
    countryTextController.setText(record.country);
    zipCodeController.setText(record.zipCode.value_or(QString()));
    if (!record.country.isEmpty())
        selectedCountry = std::optional<QString>(record.country);
    formStatus = record.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive");
    const QString contact = record.user.contact.trimmed();
    phoneController.setText(contact);
    // The first text is what the field shows, the second what was stored: " 98765 " gives "98765"
    // and " 98765 ". buildBusinessBody compares the first with the field to see whether the number
    // was edited. An empty contact matches an empty field, and no number is sent.
    m_prefilledPhone = QPair<QString, QString>(contact, record.user.contact);
}

QCoro::Task<EndpointReply> BusinessController::updateFromDrawer(qint64 id, json::Object body)
{
    // Unlike updateBusiness, this goes past sendForm and the isUpdating flag and leaves the shown
    // rows alone; the caller gets the raw reply to act on.
    co_return co_await BusinessService::update(id, std::move(body));
}

QString BusinessController::getStatusLabel(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("Status") : text;
}

// ---- The profile -------------------------------------------------------------

void BusinessController::initBusinessProfile(const QVariant& arguments)
{
    const std::function<void()> forget = [this] { businessDetails = std::nullopt; };
    // No id means there is nothing to load, and the method ends here.
    const std::optional<qint64> id = profileIdToLoad(arguments, businessDetails, forget);
    if (!id)
        return;
    // The record shown before never stands for this one while it loads.
    if (businessDetails.peek() && businessDetails.peek()->id != *id)
        forget();
    // Runs on after this method returns. With business 7 shown, a request for 9 clears it first,
    // while a request for 7 keeps it on screen until the fresh record arrives.
    lifetime().start(fetchBusinessById(*id));
}

QCoro::Task<> BusinessController::fetchBusinessById(qint64 id)
{
    const core::Lifetime::Guard alive = lifetime().guard();
    std::optional<Business> record = co_await loadProfile<Business>(
        id, &BusinessService::details,
        [](const json::Object& object, QString* error) { return Business::read(object, error); }, kBusinessFailed);
    // When the load brings no record, businessDetails stays as it was. The guard is tested first,
    // since the record is written into the controller.
    if (alive && record)
        businessDetails = std::move(record);
}
