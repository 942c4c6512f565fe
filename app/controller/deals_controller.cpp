/*
 * Loads the lookup data of the deal screens (option lists, owner names, tag catalogue) and sets up
 * the paged deal list with its delayed search. loadOptionListsOnce starts the lookup loads, and
 * the label, colour and value look-ups read whatever those loads have stored so far. A load checks
 * after its waits that the controller still lives; owner and tag loads also compare serials, while
 * option loads use a busy flag. Tag ids come from the catalogue alone, so new tags must be created
 * before ids are collected.
 */
#include "controller/deals_controller.h"

#include "controller/list/paged_bytes_reader.h"
#include "controller/list/search_debounce.h"
#include "models/paged_response.h"
#include "service/api_path.h"
#include "service/endpoint.h"
#include "utils/conversions.h"
#include "utils/log.h"
#include "utils/shared_pref.h"

#include <QSet>
#include <QTimer>

namespace deals_options {

// The first option whose value equals `value` ignoring case.
const DropdownOptionModel* byValue(const QList<DropdownOptionModel>& options, const QString& value)
{
    // The result points into `options`, so it is good only while that list stays alive and
    // unchanged.
    for (const DropdownOptionModel& o : options)
        if (o.value.compare(value, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

// An unknown value is shown as it stands. With an option of value `won` and label `Won`, `WON`
// gives `Won`, `lost` gives `lost` and an empty value gives `N/A`.
QString labelOf(const QList<DropdownOptionModel>& options, const QString& value)
{
    if (value.isEmpty())
        return QStringLiteral("N/A");
    const DropdownOptionModel* o = byValue(options, value);
    return o ? o->label : value;
}

// Grey stands in for an empty value or one without an option, and is also the fallback handed to
// the hex conversion.
QColor colorOf(const QList<DropdownOptionModel>& options, const QString& value)
{
    const QColor grey = QColor::fromRgba(DealsController::kGrey);
    if (value.isEmpty())
        return grey;
    const DropdownOptionModel* o = byValue(options, value);
    return o ? HexColorX::fromHEXOr(o->colorHex, grey) : grey;
}

// QMap sorts by key, so walking the result follows the labels' sort order and not that of
// `options`; labelsOf keeps the latter.
QMap<QString, QString> valueByLabel(const QList<DropdownOptionModel>& options)
{
    QMap<QString, QString> map;
    for (const DropdownOptionModel& o : options)
        map.insert(o.label, o.value); // the later of two equal labels wins
    return map;
}

// The name an owners entry gives, empty for none.
QString ownerNameOf(const json::Value& entry)
{
    if (!entry.is_object())
        return {};
    const json::Object& o = entry.get_object();
    // A nested user object decides alone: the flat keys below are not tried, even if its names are
    // empty. A `user` that is no object falls through to them.
    if (const json::Value* user = o.if_contains("user"); user && user->is_object()) {
        const json::Object& u = user->get_object();
        if (const json::Value* name = u.if_contains("name"))
            return json::displayText(*name).trimmed();
        const auto part = [&u](const char* key) {
            const json::Value* v = u.if_contains(key);
            return v ? json::displayText(*v) : QString();
        };
        // Trimming drops the joining space when a part is missing: a `first_name` of `Ann` alone
        // gives `Ann`, and neither part gives an empty name.
        return QString(part("first_name") + u' ' + part("last_name")).trimmed();
    }
    // The order is the precedence: the first key present wins, even with an empty text.
    for (const char* key : { "user__name", "user_name", "name", "deal_owner", "owner" })
        if (const json::Value* v = o.if_contains(key))
            return json::displayText(*v);
    if (const json::Value* v = o.if_contains("value"))
        return json::displayText(*v).trimmed();
    return {};
}

QString tagNameOf(const json::Object& tag)
{
    const json::Value* v = tag.if_contains("tag_name");
    return v ? json::displayText(*v) : QString();
}

} // namespace deals_options

DealsController::DealsController()
    : all(RecordList<DealModel>::Config {})
{
    RecordList<DealModel>::Config& c = all.config();
    c.paging = Paging::OnePage;
    c.url = [this](int page, int, const QString& search) { return rowsUrl(page, search); };
    c.read = &readPageBytes<DealModel, DealResponse>;
    // The server's reason where it gives one ("Error loading deals: A
    // server error occurred."), else what happened in the program's words.
    c.failureText = QStringLiteral("Server error");
    c.errorPrefix = QStringLiteral("Error loading deals: ");

    m_searchDebounce = searchDebounce(this, QStringLiteral("dealSearchDebounce"), kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().start(all.load()); });
}

DealsController::~DealsController() = default;

void DealsController::loadOptionListsOnce()
{
    // Without a session every load could only fail; the home opens after a sign-in.
    if (m_optionListsAsked || SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        return;
    // Set only past the session check, so a call before sign-in does not use up the single run. A
    // list whose load failed is asked for again through its own fetch method.
    m_optionListsAsked = true;
    lifetime().then(fetchDealStages(), [] {});
    lifetime().then(fetchPipelines(), [] {});
    lifetime().then(fetchPriorities(), [] {});
    lifetime().then(fetchReferralSources(), [] {});
    lifetime().then(fetchDealTypes(), [] {});
    lifetime().then(fetchDealOwners(), [] {});
    lifetime().then(fetchAllTags(), [] {});
}

void DealsController::onClose()
{
    // Without the stop, a search still waiting for its delay could start a new load after the
    // cancel below.
    m_searchDebounce->stop();
    all.cancel();
    m_detailLoad.invalidate();
    m_logsLoad.invalidate();
}

// ---- Option lists ----------------------------------------------------------

QCoro::Task<> DealsController::loadOptions(QCoro::Task<EndpointReply> request,
    core::RxList<DropdownOptionModel>& target, core::Rx<bool>& busy, const char* debugPrefix)
{
    if (busy.peek())
        co_return;
    // Taken before the first wait, because the controller can close while the reply is under way.
    // `target` and `busy` refer to its members, so they must not be touched once the guard reads
    // false.
    auto alive = lifetime().guard();
    busy = true;
    const EndpointReply reply = co_await std::move(request);
    if (!alive)
        co_return;
    if (reply.unanswered()) {
        qCDebug(lcApp).noquote() << debugPrefix << reply.error;
    } else if (reply.ok()) {
        paged::BodyRead<QList<DropdownOptionModel>> read = co_await dropdown_options::readVisibleOptions(reply.body);
        if (!alive)
            co_return;
        if (read.page)
            target.assign(std::move(*read.page));
        else
            qCDebug(lcApp).noquote() << debugPrefix << read.error;
    }
    // Reached after success and failure alike; left true, the flag would turn down every later
    // load of this list. Once it is set, only a closed controller skips this line.
    busy = false;
}

QCoro::Task<> DealsController::fetchDealStages()
{
    co_await loadOptions(m_service.getDealStages(), dealStages, isLoadingDealStages, "fetchDealStages error: ");
}

QCoro::Task<> DealsController::fetchPipelines()
{
    co_await loadOptions(m_service.getPipelines(), pipelines, isLoadingPipelines, "fetchPipelines error: ");
}

QCoro::Task<> DealsController::fetchPriorities()
{
    co_await loadOptions(m_service.getPriorities(), priorities, isLoadingPriorities, "fetchPriorities error: ");
}

QCoro::Task<> DealsController::fetchReferralSources()
{
    co_await loadOptions(
        m_service.getReferralSources(), referralSources, isLoadingReferralSources, "fetchReferralSources error: ");
}

QCoro::Task<> DealsController::fetchDealTypes()
{
    co_await loadOptions(m_service.getDealTypes(), dealTypes, isLoadingDealTypes, "fetchDealTypes error: ");
}

QString DealsController::getDealStageLabel(const QString& value) const
{
    return deals_options::labelOf(dealStages.peek(), value);
}
QString DealsController::getPipelineLabel(const QString& value) const
{
    return deals_options::labelOf(pipelines.peek(), value);
}
QString DealsController::getPriorityLabel(const QString& value) const
{
    return deals_options::labelOf(priorities.peek(), value);
}
QString DealsController::getReferralSourceLabel(const QString& value) const
{
    return deals_options::labelOf(referralSources.peek(), value);
}
QString DealsController::getDealTypeLabel(const QString& value) const
{
    return deals_options::labelOf(dealTypes.peek(), value);
}
QColor DealsController::getDealStageColor(const QString& value) const
{
    return deals_options::colorOf(dealStages.peek(), value);
}
QColor DealsController::getPriorityColor(const QString& value) const
{
    return deals_options::colorOf(priorities.peek(), value);
}

QMap<QString, QString> DealsController::leadStageValueByLabel() const
{
    return deals_options::valueByLabel(dealStages.peek());
}
QMap<QString, QString> DealsController::pipelineValueByLabel() const
{
    return deals_options::valueByLabel(pipelines.peek());
}
QMap<QString, QString> DealsController::priorityValueByLabel() const
{
    return deals_options::valueByLabel(priorities.peek());
}
QMap<QString, QString> DealsController::referralSourceValueByLabel() const
{
    return deals_options::valueByLabel(referralSources.peek());
}
QMap<QString, QString> DealsController::dealTypeValueByLabel() const
{
    return deals_options::valueByLabel(dealTypes.peek());
}

// Labels are compared with case: `High`, `Low`, `High` gives `High`, `Low`, while `high` would
// stay a separate entry.
QStringList DealsController::labelsOf(const QList<DropdownOptionModel>& options)
{
    QStringList labels;
    for (const DropdownOptionModel& o : options)
        if (!labels.contains(o.label))
            labels.append(o.label);
    return labels;
}

QStringList DealsController::priorityOptions() const
{
    return labelsOf(priorities.peek());
}

// ---- Owners ----------------------------------------------------------------

QCoro::Task<> DealsController::fetchDealOwners()
{
    auto alive = lifetime().guard();
    // Each call takes the next number and remembers it. If call 1 still waits when call 2 starts,
    // m_ownersSerial is 2, so the answer to call 1 fails the comparison and is dropped.
    const quint64 serial = ++m_ownersSerial;
    const EndpointReply r = co_await endpoint::get(ApiPath::getDealOwnersRecords(), {});
    // Of two overlapping loads only the later one counts.
    if (!alive || serial != m_ownersSerial || !r.ok())
        co_return;
    // A long team is read off the window's thread; each name once.
    paged::BodyRead<QStringList> read = co_await paged::readBody<QStringList>(
        r.body, [](const QByteArray& bytes, QString* error) -> std::optional<QStringList> {
            const auto body = json::parse(bytes, error);
            if (!body)
                return std::nullopt;
            // Takes a bare array or an object with a `results` array. JSON of another shape leaves
            // `entries` null and gives an empty list of names, not an error.
            const json::Array* entries = nullptr;
            if (body->is_array()) {
                entries = &body->get_array();
            } else if (body->is_object()) {
                if (const json::Value* results = body->get_object().if_contains("results");
                    results && results->is_array())
                    entries = &results->get_array();
            }
            QStringList names;
            QSet<QString> seen;
            if (entries)
                for (const json::Value& entry : *entries) {
                    const QString name = deals_options::ownerNameOf(entry);
                    if (!name.isEmpty() && !seen.contains(name)) {
                        seen.insert(name);
                        names.append(name);
                    }
                }
            return names;
        });
    // Reading the body was a second wait, so both checks are repeated.
    if (!alive || serial != m_ownersSerial || !read.page)
        co_return;
    const QStringList& names = *read.page;
    // An answer without names keeps the owners already held.
    if (!names.isEmpty())
        dealOwners.assign(names);
}

// ---- Tags ------------------------------------------------------------------

QCoro::Task<> DealsController::fetchAllTags()
{
    auto alive = lifetime().guard();
    const quint64 serial = ++m_tagsSerial;
    const EndpointReply reply = co_await endpoint::get(ApiPath::getTagsAutocomplete(), {});
    if (!alive || serial != m_tagsSerial)
        co_return;
    // A refused request keeps the tags already held, whereas no usable answer, or a body that
    // cannot be read, empties both lists below.
    if (reply.refused())
        co_return;
    // A bare list, or a page of one; a long one read off the window's thread.
    std::optional<PagedResponse<json::Object>> rows;
    if (reply.ok()) {
        paged::BodyRead<PagedResponse<json::Object>> read = co_await paged::readBody<PagedResponse<json::Object>>(
            reply.body, [](const QByteArray& body, QString* error) { return paged::readObjects(body, error); });
        if (!alive || serial != m_tagsSerial)
            co_return;
        rows = std::move(read.page);
    }
    if (!rows) {
        allTags.clear();
        filteredTags.clear();
        co_return;
    }
    allTags.assign(rows->results);
    filteredTags.assign(rows->results);
}

// Matches anywhere in the name, ignoring case, and offers the typed text as a new tag unless a tag
// has exactly that name. With `VIP` and `VIP East` held, `vip` finds both and offers nothing,
// while `vi` finds both and offers `vi`.
void DealsController::searchTags(const QString& text)
{
    const QString q = text.trimmed().toLower();
    if (q.isEmpty()) {
        filteredTags.assign(allTags.peek());
        newTagName = QString();
        return;
    }
    QList<json::Object> found;
    bool exact = false;
    for (const json::Object& tag : allTags.peek()) {
        const QString name = deals_options::tagNameOf(tag).toLower();
        if (name.contains(q))
            found.append(tag);
        exact = exact || name == q;
    }
    filteredTags.assign(found);
    newTagName = exact ? QString() : text.trimmed();
}

// Lists the chosen names that the catalogue lacks, each once ignoring case and in the order
// chosen. With `vip` in the catalogue, choosing `Hot`, `hot`, `VIP` gives only `Hot`.
QStringList DealsController::newTagNames() const
{
    QSet<QString> known;
    for (const json::Object& tag : allTags.peek())
        known.insert(deals_options::tagNameOf(tag).toLower());
    QStringList names;
    QSet<QString> taken;
    for (const QString& name : selectedTagNames.peek()) {
        const QString key = name.toLower();
        if (known.contains(key) || taken.contains(key))
            continue;
        taken.insert(key);
        names.append(name);
    }
    return names;
}

// To be awaited before getSelectedTagIds: bulkCreateTags adds the created tags to allTags, and
// only there can their ids be found.
QCoro::Task<> DealsController::ensureTagsCreated()
{
    const QStringList names = newTagNames();
    if (!names.isEmpty())
        co_await bulkCreateTags(names);
}

// Returns the tags the server answered with. The list is empty after a failure, an answer that is
// no array, or a close during the wait.
QCoro::Task<QList<json::Object>> DealsController::bulkCreateTags(QStringList names)
{
    auto alive = lifetime().guard();
    boost::json::object body;
    body["tags"] = json::fromStringList(names);
    const EndpointReply r = co_await endpoint::create(ApiPath::bulkCreateTags(), std::move(body), {});
    QList<json::Object> created;
    if (!alive)
        co_return created;
    if (r.unanswered()) {
        qCDebug(lcApp).noquote() << "Bulk tag create error: " << r.error;
        co_return created;
    }
    if (!r.ok())
        co_return created;
    const auto list = json::parse(r.body);
    if (!list || !list->is_array()) {
        qCDebug(lcApp).noquote() << "Bulk tag create error: the answer is no list";
        co_return created;
    }
    for (const json::Value& v : list->get_array())
        if (v.is_object())
            created.append(v.get_object());
    allTags.append(created);
    filteredTags.assign(allTags.peek());
    co_return created;
}

// Looks up the chosen names, in their order, among the catalogue names, both trimmed and in lower
// case. A name the catalogue lacks is left out without changing `ok`; of two equal catalogue names
// the later id counts.
QList<qint64> DealsController::getSelectedTagIds(bool* ok) const
{
    if (ok)
        *ok = true;
    QMap<QString, qint64> ids;
    for (const json::Object& tag : allTags.peek()) {
        const json::Reader r(tag, json::Rule::Strict);
        const qint64 id = r.integer("id");
        if (r.failed()) {
            if (ok)
                *ok = false;
            // One unreadable id gives up the whole result, so a caller needs `ok` to tell this
            // from an empty choice.
            return {};
        }
        ids.insert(deals_options::tagNameOf(tag).trimmed().toLower(), id);
    }
    QList<qint64> out;
    for (const QString& name : selectedTagNames.peek()) {
        const auto it = ids.constFind(name.trimmed().toLower());
        if (it != ids.constEnd())
            out.append(*it);
    }
    return out;
}

// Clears the choice and the input but keeps allTags, so the next form starts with full suggestions
// and no new request.
void DealsController::resetTags()
{
    selectedTagNames.clear();
    tagInputController.setText(QString());
    filteredTags.assign(allTags.peek());
    newTagName = QString();
    lastCreatedTagName = QString();
    showTagSuggestions = false;
}
