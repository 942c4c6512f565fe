// HomeOptions: the pickers' paged option loaders.

#include "controller/home_options.h"

#include "controller/country_controller.h"
#include "core/list_state.h"
#include "core/service_locator.h"
#include "service/api_path.h"
#include "service/endpoint.h"
#include "service/contact_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

#include <QPointer>

namespace {

constexpr int kPickerPageSize = core::kPageSize;

// Page `page` (from 1) of `items`, 20 a page; empty past the end.
template <class T> QList<T> pickerPageOf(const QList<T>& items, int page)
{
    // Pages count from 1, so zero or a negative page gets an empty list rather than a negative
    // start.
    if (page < 1)
        return {};
    // Widened before the multiplication, so a large page number cannot overflow int. With 45
    // items, page 3 starts at 40 and mid returns the last 5; with 40 items the start equals the
    // size and the page is empty.
    const qsizetype start = qsizetype(page - 1) * kPickerPageSize;
    if (start >= items.size())
        return {};
    return items.mid(start, kPickerPageSize);
}

// Filters first and cuts afterwards, so pages count matches and not options: if 25 of 50 options
// match, page 2 holds the last 5 matches. An empty search keeps every option.
QList<json::Object> pickerOptionPage(const QList<DropdownOptionModel>& options, int page, const QString& search)
{
    const QString needle = search.toLower();
    QList<json::Object> matching;
    for (const DropdownOptionModel& o : options) {
        if (!needle.isEmpty() && !o.label.toLower().contains(needle))
            continue;
        json::Object entry { { "value", json::toJsonString(o.value) }, { "label", json::toJsonString(o.label) },
            { "color", json::toJsonString(o.color().name()) } };
        matching.append(std::move(entry));
    }
    return pickerPageOf(matching, page);
}

// Stands in while the server has given no source names. The list is const, so giving it to
// co_return copies it and the shared static keeps its entries.
const QStringList& fallbackSources()
{
    static const QStringList list { QStringLiteral("Linkedin"), QStringLiteral("Manual"), QStringLiteral("Bulk Upload"),
        QStringLiteral("Website") };
    return list;
}

// A page of a held option list, read from the server first when it holds
// none; the server's reason when that read fails.
QCoro::Task<Result<QList<json::Object>>> optionPage(QPointer<HomeOptions> self,
    core::RxList<DropdownOptionModel> HomeOptions::*list, QCoro::Task<QString> (HomeOptions::*load)(), int page,
    QString search)
{
    // Starts with neither value nor error, and goes back that way when the HomeOptions is gone.
    Result<QList<json::Object>> out;
    // A list that holds options is not read again, so later pages and searches are cut from it
    // without a request. One that stayed empty after a load is asked for again on the next call.
    if (self && (self.data()->*list).peek().isEmpty()) {
        const QString error = co_await (self.data()->*load)();
        if (!error.isEmpty()) {
            out.error = error;
            co_return out;
        }
    }
    // The object may be destroyed while the load is suspended, so the member pointer may be
    // followed only after this check.
    if (!self)
        co_return out;
    out.value = pickerOptionPage((self.data()->*list).peek(), page, search);
    co_return out;
}

} // namespace

// Page and search go to the server, and its rows are passed on as JSON without being kept in
// HomeOptions.
QCoro::Task<Result<QList<json::Object>>> HomeOptions::fetchPartners(int page, QString searchQuery)
{
    const QString url = query::ListUrl(ApiPath::getPartners())
                            .param(QStringLiteral("all"), QStringLiteral("false"))
                            .pageSize(kPickerPageSize)
                            .page(page)
                            .search(searchQuery)
                            .toString();
    co_return co_await endpoint::rows(url, QStringLiteral("Failed to load partners"));
}

QCoro::Task<Result<QList<json::Object>>> HomeOptions::fetchBusinessOptions(int page, QString search)
{
    const QString url = query::ListUrl(ApiPath::getBusiness())
                            .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
                            .page(page)
                            .pageSize(kPickerPageSize)
                            .search(search)
                            .toString();
    co_return co_await endpoint::rows(url, QStringLiteral("Failed to load businesses"));
}

// Pages on the server like the pickers above, then turns each row into a CompanyInfo, which is why
// the Result is rebuilt rather than passed through.
QCoro::Task<Result<QList<CompanyInfo>>> HomeOptions::fetchCompanyOptions(int page, QString search)
{
    const QString url = query::ListUrl(ApiPath::getCompanyData())
                            .page(page)
                            .pageSize(kPickerPageSize)
                            .search(search)
                            .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
                            .param(QStringLiteral("all"), QStringLiteral("false"))
                            .toString();
    const Result<QList<json::Object>> answer = co_await endpoint::rows(url, QStringLiteral("Failed to load companies"));
    Result<QList<CompanyInfo>> out;
    out.error = answer.error;
    if (answer.ok()) {
        // Created even for zero rows, so an empty page can be told from a failure, which leaves
        // the value unset.
        out.value.emplace();
        out.value->reserve(answer.value->size());
        for (const json::Object& row : *answer.value)
            out.value->append(CompanyInfo::fromJson(row));
    }
    co_return out;
}

// Reads the whole list once into m_sourceOptionsCache and filters it here; the server sees neither
// the page nor the search.
QCoro::Task<QStringList> HomeOptions::fetchSourceOptions(int page, QString search)
{
    QPointer<HomeOptions> self(this);
    if (m_sourceOptionsCache.isEmpty()) {
        const EndpointReply r = co_await endpoint::get(ApiPath::getContactSources(), {});
        // The cache is a member, so nothing below may run once the object has gone during the
        // request.
        if (!self)
            co_return {};
        if (r.unanswered())
            qCDebug(lcApp).noquote() << "Error fetching source options: " << r.error;
        // A failed request leaves the cache empty: this call answers with the fallback and the
        // next one asks the server again.
        if (r.ok()) {
            const auto value = json::parse(r.body);
            // Three shapes are taken: a bare array, or an object with the array under "results" or
            // else "sources". The pointer leads into `value`, which must outlive the loop below.
            const json::Array* list = nullptr;
            if (value && value->is_array())
                list = &value->get_array();
            else if (value && value->is_object()) {
                const json::Reader reader(value->get_object());
                list = reader.array("results");
                if (!list)
                    list = reader.array("sources");
            }
            QStringList names;
            if (list)
                for (const json::Value& entry : *list) {
                    QString name;
                    if (entry.is_object()) {
                        const json::Object& o = entry.get_object();
                        // The first key with a non-null value decides: { "source": null, "name":
                        // "Website" } gives "Website".
                        for (std::string_view key : { "source", "name", "value" })
                            if (const json::Value* v = o.if_contains(key); v && !v->is_null()) {
                                name = json::displayText(*v);
                                break;
                            }
                    } else {
                        name = json::displayText(entry);
                    }
                    if (!name.isEmpty())
                        names.append(name);
                }
            m_sourceOptionsCache = names;
        }
    }
    // All names go out as page 1, so a picker that asks for more does not get the same names
    // twice.
    if (page != 1)
        co_return {};
    // The fallback is not written to the cache, or the server would not be asked again.
    if (m_sourceOptionsCache.isEmpty())
        co_return fallbackSources();
    if (search.isEmpty())
        // A copy: QCoro's promise moves out of a named value given to co_return,
        // which would empty the cache.
        co_return QStringList(m_sourceOptionsCache);
    const QString needle = search.toLower();
    QStringList out;
    for (const QString& name : m_sourceOptionsCache)
        if (name.toLower().contains(needle))
            out.append(name);
    co_return out;
}

// Filters and pages the names held by CountryController, loading them first when there are none. A
// missing controller or a load that brings nothing gives an empty page, as a QStringList has no
// room for an error.
QCoro::Task<QStringList> HomeOptions::fetchCountryOptions(int page, QString search)
{
    auto* countries = core::find<CountryController>();
    if (!countries)
        co_return {};
    // The guard watches the country controller, the object read after the await; HomeOptions
    // itself is not used here.
    QPointer<CountryController> guard(countries);
    if (countries->countries.peek().isEmpty())
        co_await countries->loadCountries();
    if (!guard)
        co_return {};
    const QString needle = search.toLower();
    QStringList matching;
    for (const QString& name : countries->countries.peek())
        if (needle.isEmpty() || name.toLower().contains(needle))
            matching.append(name);
    co_return pickerPageOf(matching, page);
}

QCoro::Task<Result<QList<json::Object>>> HomeOptions::fetchCallStatusOptions(int page, QString search)
{
    // `this` becomes a QPointer inside optionPage, which does the lifetime check; nothing here
    // touches the object after the await.
    co_return co_await optionPage(
        this, &HomeOptions::callStatusList, &HomeOptions::fetchCallStatusFromApi, page, std::move(search));
}

QCoro::Task<Result<QList<json::Object>>> HomeOptions::fetchCallRemarkOptions(int page, QString search)
{
    co_return co_await optionPage(
        this, &HomeOptions::callRemarkList, &HomeOptions::fetchCallRemarkFromApi, page, std::move(search));
}

QCoro::Task<Result<QList<ContactData>>> HomeOptions::fetchContactsForPicker(int page, QString search)
{
    // The temporary service lives until the whole co_await expression is done, so it outlasts the
    // search it runs.
    co_return co_await ContactService().searchContacts(std::move(search), page);
}
