/*
 * Takes contacts, leads or companies from a picked file or a Google Sheet tab to one upload. Both
 * sources end in parsedRows, and columnMapping describes those rows by column index, so fresh rows
 * start with an empty mapping. For a sheet, the link gives an id, a pause in typing starts the
 * load of its tabs, and the first tab starts the load of its rows. Submitting checks source, rows
 * and name column, then builds the form from the current state. Coroutines that touch members
 * after an await take a lifetime guard first and stop once it no longer holds.
 */
#include "controller/bulk_import_controller.h"

#include "controller/access/access_controller.h"
#include "controller/deals_controller.h"
#include "controller/list/search_debounce.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "service/failure_text.h"
#include "service/api_path.h"
#include "service/bulk_import_service.h"
#include "service/endpoint.h"
#include "utils/csv_file_mixin.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"

#include <QTimer>

namespace {

// Matches on the label, whatever its case, so "Phone" and "Work phone" both count and get a
// country code in setColumnAttribute().
bool isPhoneAttribute(const QString& attribute)
{
    return attribute.toLower().contains(u"phone");
}

// Null when no deals controller is registered; callers then skip their tag work.
DealsController* dealsCtrl()
{
    return core::isRegistered<DealsController>() ? core::find<DealsController>() : nullptr;
}

// Rows of a sheet tab: each cell as its text (a number as its digits, null as nothing).
spreadsheet::Rows sheetRows(const json::Array& values)
{
    spreadsheet::Rows rows;
    rows.reserve(qsizetype(values.size()));
    for (const json::Value& row : values) {
        // A row that is not an array still adds an empty list, so the rows after it keep their
        // positions.
        QStringList cells;
        if (row.is_array())
            for (const json::Value& cell : row.get_array())
                cells.append(json::displayText(cell));
        rows.append(cells);
    }
    return rows;
}

QString tabTitle(const json::Object& tab)
{
    return json::Reader(tab).string("title");
}

} // namespace

// Accepts the id in whichever JSON type it came: 7, 7.0 and "7" all give 7. Null, other types and
// text that is no number give -1.
qint64 AssignableUser::numericId() const
{
    if (id.is_int64())
        return id.get_int64();
    if (id.is_uint64())
        return qint64(id.get_uint64());
    if (id.is_double())
        return qint64(id.get_double());
    if (id.is_string()) {
        bool ok = false;
        const double d = json::toQString(id.get_string()).toDouble(&ok);
        if (ok)
            return qint64(d);
    }
    return -1;
}

BulkImportController::BulkImportController()
    : configs(RecordList<GoogleSheetConfigModel>::Config {})
{
    RecordList<GoogleSheetConfigModel>::Config& c = configs.config();
    c.paging = Paging::Append;
    c.url = [](int page, int size, const QString&) {
        return query::ListUrl(ApiPath::googleSheetConfigs()).page(page).pageSize(size).toString();
    };
    // Decoding is strict: one configuration of the wrong shape fails the page
    // and the list stays as it was. An answer without `results` is no page.
    c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<GoogleSheetConfigModel>> {
        const std::optional<json::Object> object = json::parseObject(body, error);
        if (!object)
            return std::nullopt;
        // The caller may pass no error string, so it is checked before the reason is written.
        if (!json::Reader(*object).array("results")) {
            if (error)
                *error = QStringLiteral("the answer holds no configurations");
            return std::nullopt;
        }
        return paged::read<GoogleSheetConfigModel>(
            *object, [](const json::Object& row, QString* why) { return GoogleSheetConfigModel::fromJson(row, why); },
            paged::Rules { paged::Envelope::Lenient }, error);
    };
    configs.state.pageSize = kConfigsPageSize;
    m_sheetPause = searchDebounce(this, QStringLiteral("sheetLinkPause"), kSheetPauseMs);
    // The id is read when the pause ends, not when it began, so the load is for the link as it
    // stands then.
    connect(m_sheetPause, &QTimer::timeout, this, [this] {
        if (!sheetId.peek().isEmpty())
            lifetime().then(fetchGSheetTabs(sheetId.peek()), [] {});
    });
}
BulkImportController::~BulkImportController() = default;

void BulkImportController::onInit()
{
    lifetime().then(fetchMappingAttributes(), [] {});
    lifetime().then(fetchAssignableUsers(), [] {});
    lifetime().then(fetchGoogleSheetConfigs(false), [] {});
    // Tags that the deals controller already holds are reused; only an empty list is fetched.
    if (DealsController* deals = dealsCtrl(); deals && deals->allTags.peek().isEmpty())
        lifetime().then(deals->fetchAllTags(), [] {});
}

void BulkImportController::onClose()
{
    resetImport();
}

// ---- Life cycle and entity

void BulkImportController::resetImport()
{
    // Clears the rows, the mapping and the choices made for the import. The sheet link, its id and
    // its tabs stay; resetSheet() clears those.
    pickedFileName = std::nullopt;
    parsedRows = spreadsheet::Rows();
    columnMapping = ColumnMapping();
    productTags.clear();
    assignees.clear();
    autoAssignEnabled = true;
    showMappingValidation = false;
    submitError = QString();
    // The filtered tags belong to the deals controller, so clearing the fields here would not
    // reset them; the complete list is put back as the filtered one.
    if (DealsController* deals = dealsCtrl())
        deals->filteredTags.assign(deals->allTags.peek());
}

void BulkImportController::resetSheet()
{
    // extractGSheetId() raises isLoadingTabs before any request exists. If the timer is stopped
    // during the pause, no load will run to lower the flag, so it is lowered here. A request
    // already on its way lowers it itself when it finds the id empty.
    if (m_sheetPause->isActive()) {
        m_sheetPause->stop();
        isLoadingTabs = false;
    }
    sheetUrl = QString();
    sheetId = QString();
    sheetUrlError = std::nullopt;
    sheetTabs.clear();
    selectedTab = std::nullopt;
    parsedRows = spreadsheet::Rows();
    columnMapping = ColumnMapping();
}

void BulkImportController::setImportEntity(BulkImportEntity entity)
{
    importEntity = entity;
}

void BulkImportController::onTapImport(ImportContactType type)
{
    core::Navigator::instance().to(QStringLiteral("/import-contact-from-source"), QVariant::fromValue(type));
}

// ---- File source

QCoro::Task<> BulkImportController::pickAndParseFile()
{
    // One pick at a time: a second call while the first is still waiting does nothing.
    if (isParsingFile.peek())
        co_return;
    const auto alive = lifetime().guard();
    isParsingFile = true;
    const SheetPick pick = co_await CsvFileMixin::pickAndParseRows();
    if (!alive)
        co_return;
    // Lowered before the result is looked at, so each exit below leaves the flag down.
    isParsingFile = false;
    if (!pick.error.isEmpty()) {
        // The earlier file, rows and mapping stay; the user learns which file and why.
        qCDebug(lcApp).noquote() << "BulkImportController.pickAndParseFile error: " << pick.message();
        customSnackBar(pick.message(), ToastType::failed);
        co_return;
    }
    // No error but also no rows: the earlier file, rows and mapping stay, and nothing is shown.
    if (!pick.sheet || pick.sheet->rows.isEmpty())
        co_return;
    pickedFile
        = PickedFile { pick.sheet->fileName, pick.sheet->bytes, pick.sheet->windows1252, pick.sheet->replacedLines };
    pickedFileName = pick.sheet->fileName;
    parsedRows = pick.sheet->rows;
    // The mapping is keyed by column index, so entries made for the earlier file would land on
    // unrelated columns of this one.
    columnMapping = ColumnMapping();
}

QString BulkImportController::replacedBytesNotice(const QList<int>& lines)
{
    constexpr qsizetype kNamed = 10;
    QStringList named;
    for (qsizetype i = 0; i < std::min(lines.size(), kNamed); ++i)
        named.append(QString::number(lines.at(i)));
    QString where = lines.size() == 1 ? QStringLiteral("the row on line ") + named.first()
                                      : QStringLiteral("the rows on lines ") + named.join(QStringLiteral(", "));
    if (lines.size() > kNamed)
        where += QStringLiteral(" and %1 more").arg(lines.size() - kNamed);
    return QStringLiteral("A few bytes of this file are not UTF-8 and were replaced with \"\uFFFD\", in %1. "
                          "Check the names there.")
        .arg(where);
}

// The Windows-1252 notice wins over the one about replaced bytes, and an empty string means there
// is nothing to tell.
QString BulkImportController::PickedFile::encodingNotice() const
{
    if (windows1252)
        return kWindows1252Notice;
    return replacedLines.isEmpty() ? QString() : replacedBytesNotice(replacedLines);
}

// Does for bytes already in hand what pickAndParseFile() does after a pick, but without a toast:
// on unreadable or empty content it returns false, changes nothing, and leaves the telling to the
// caller.
bool BulkImportController::takeFile(const QString& fileName, const QByteArray& bytes)
{
    const SheetPick pick = CsvFileMixin::parse(fileName, bytes);
    if (!pick.sheet || pick.sheet->rows.isEmpty())
        return false;
    pickedFile = PickedFile { fileName, bytes, pick.sheet->windows1252, pick.sheet->replacedLines };
    pickedFileName = fileName;
    parsedRows = pick.sheet->rows;
    columnMapping = ColumnMapping();
    return true;
}

// ---- Sheet source

void BulkImportController::extractGSheetId(const QString& link)
{
    // A link with the known id changes nothing, one with a new id schedules a load, and an empty
    // or unreadable one falls through to the clearing at the end. Only the unreadable one sets an
    // error.
    if (!link.isEmpty()) {
        if (const std::optional<QString> id = sheetIdOf(link)) {
            // An edit that leaves the id alone, such as one after the id part, keeps the tabs and
            // rows already loaded and does not restart the pause.
            if (*id == sheetId.peek())
                return;
            // A new id: its tabs are asked for once the typing pauses.
            sheetId = *id;
            sheetUrlError = std::nullopt;
            sheetTabs.clear();
            selectedTab = std::nullopt;
            parsedRows = spreadsheet::Rows();
            // Raised ahead of the request, so the pause already shows as loading.
            isLoadingTabs = true;
            m_sheetPause->start();
            return;
        }
        // Emptying the id also makes any answer still on its way count as outdated, because both
        // sheet loads compare their id with this one.
        sheetId = QString();
        sheetUrlError = QStringLiteral("Invalid Google Sheet URL – look for /d/ part");
    } else {
        sheetId = QString();
        sheetUrlError = std::nullopt;
    }
    // A load still waiting for the pause belongs to the earlier link and must not start any more.
    if (m_sheetPause->isActive()) {
        m_sheetPause->stop();
        isLoadingTabs = false;
    }
    sheetTabs.clear();
    selectedTab = std::nullopt;
    parsedRows = spreadsheet::Rows();
}

// The id is taken by value because it is compared again after the await, when the caller's string
// may be gone.
QCoro::Task<> BulkImportController::fetchGSheetTabs(QString id)
{
    const auto alive = lifetime().guard();
    isLoadingTabs = true;
    sheetTabs.clear();
    selectedTab = std::nullopt;
    parsedRows = spreadsheet::Rows();
    const EndpointReply reply = co_await endpoint::get(ApiPath::getSheetTabs(id), QString());
    if (!alive)
        co_return;
    // The answer for a link the user has since changed is dropped: it would put the tabs, or an
    // error, of another sheet under the link shown. The newer link's own load ends the loading.
    if (id != sheetId.peek()) {
        // With the link cleared there is no newer load to lower the flag, so this outdated one has
        // to do it.
        if (sheetId.peek().isEmpty())
            isLoadingTabs = false;
        co_return;
    }
    if (reply.ok()) {
        const std::optional<json::Object> body = json::parseObject(reply.body);
        // An accepted answer without a list of sheets gives an empty tab list and no error;
        // entries that are not objects are left out.
        const json::Array* sheets = body ? json::Reader(*body).array("sheets") : nullptr;
        QList<json::Object> tabs;
        if (sheets)
            for (const json::Value& v : *sheets)
                if (v.is_object())
                    tabs.append(v.get_object());
        sheetTabs.assign(tabs);
        if (!tabs.isEmpty()) {
            // The first tab is selected before its rows are requested, and the rows load on their
            // own: isLoadingTabs falls without waiting for them.
            selectedTab = tabs.first();
            lifetime().then(fetchSheetData(id, tabTitle(tabs.first())), [] {});
        }
    } else if (reply.refused()) {
        // A refusal is explained to the user as a sheet that is not shared. Other failures are
        // logged and shown with a general text.
        sheetUrlError = kSheetNotShared;
    } else {
        qCDebug(lcApp).noquote() << "BulkImportController.fetchGSheetTabs error: " << reply.error;
        sheetUrlError = QStringLiteral("Error fetching sheet data");
    }
    isLoadingTabs = false;
}

QCoro::Task<> BulkImportController::fetchSheetData(QString id, QString title)
{
    // A tab without a title cannot be asked for, so it ends here before any flag is raised.
    if (title.isEmpty())
        co_return;
    const auto alive = lifetime().guard();
    isLoadingSheetData = true;
    // Emptied before the request, so submitImport() refuses while the new tab loads instead of
    // sending the former tab's rows under the new title.
    parsedRows = spreadsheet::Rows();
    const EndpointReply reply = co_await endpoint::get(ApiPath::getSheetData(id, title), QString());
    if (!alive)
        co_return;
    const std::optional<json::Object>& tab = selectedTab.peek();
    // If the user moves from tab "A" to tab "B" while "A" loads, the answer for "A" finds the
    // title "B" and is dropped. The flag stays up for the load of "B", unless no link or no tab is
    // left to load.
    if (id != sheetId.peek() || !tab || tabTitle(*tab) != title) {
        // Another link or tab was chosen meanwhile; its own load ends the loading.
        if (sheetId.peek().isEmpty() || !tab)
            isLoadingSheetData = false;
        co_return;
    }
    if (reply.ok()) {
        const std::optional<json::Object> body = json::parseObject(reply.body);
        // Without a values array the rows stay empty and the mapping is left alone.
        if (const json::Array* values = body ? json::Reader(*body).array("values") : nullptr) {
            parsedRows = sheetRows(*values);
            columnMapping = ColumnMapping();
        }
    } else if (reply.refused() && !reply.hasProgramText()) {
        // The server's own reason follows where it gave one.
        const QString failed = QStringLiteral("Failed to fetch sheet content");
        const std::optional<QString> reason = reply.reason();
        // A reason of " No access " is shown as "Failed to fetch sheet content: No access"; a
        // blank one leaves just the first part.
        sheetUrlError
            = reason && !reason->trimmed().isEmpty() ? failed + QStringLiteral(": ") + reason->trimmed() : failed;
    } else {
        qCDebug(lcApp).noquote() << "BulkImportController.fetchSheetData error: " << reply.error;
        sheetUrlError = QStringLiteral("Failed to fetch sheet content: ") + reply.error;
    }
    isLoadingSheetData = false;
}

void BulkImportController::selectTab(const json::Object& tab)
{
    // Set before the load starts, because fetchSheetData() compares its title with the selected
    // tab once the answer is in and drops it on a mismatch.
    selectedTab = tab;
    if (!sheetId.peek().isEmpty())
        lifetime().then(fetchSheetData(sheetId.peek(), tabTitle(tab)), [] {});
}

// Repeats the step that is still missing: the tabs when there are none, otherwise the rows of the
// selected tab. It does nothing without an id or while either load is running, and it clears the
// old error first.
QCoro::Task<> BulkImportController::retrySheet()
{
    const QString id = sheetId.peek();
    if (id.isEmpty() || isLoadingTabs.peek() || isLoadingSheetData.peek())
        co_return;
    sheetUrlError = std::nullopt;
    if (sheetTabs.peek().isEmpty())
        co_await fetchGSheetTabs(id);
    else if (const std::optional<json::Object> tab = selectedTab.peek())
        co_await fetchSheetData(id, tabTitle(*tab));
}

// ---- Saved configurations

QCoro::Task<> BulkImportController::fetchGoogleSheetConfigs(bool isRefresh)
{
    const core::ListState<GoogleSheetConfigModel>& s = configs.state;
    const auto alive = lifetime().guard();
    if (isRefresh) {
        co_await configs.load();
    } else {
        // Only a plain load gives way to one already running; a refresh goes to load() regardless.
        if (s.isLoading.peek() || s.isLoadingMore.peek())
            co_return;
        // Until a first page has loaded, the first page is what comes next.
        const bool noFirstPage
            = configs.answeredUrl().isEmpty() || (s.rows.peek().isEmpty() && !s.error.peek().isEmpty());
        if (noFirstPage)
            co_await configs.load();
        else if (s.hasMore.peek())
            co_await configs.loadMore();
        else
            co_return;
    }
    if (!alive)
        co_return;
    // A load superseded by a newer one (or a refresh folded into the one on
    // its way) leaves the telling to the one that ends last.
    if (s.isLoading.peek() || s.isLoadingMore.peek()) {
        // Example: a refresh is folded into a first load that is still running. The refresh call
        // leaves its mark here and returns, and the first load, ending last, picks the mark up and
        // reports a completed refresh, so the refresh indicator is not left waiting.
        m_refreshToTell = m_refreshToTell || isRefresh;
        co_return;
    }
    isRefresh = isRefresh || std::exchange(m_refreshToTell, false);
    if (!s.error.peek().isEmpty()) {
        qCDebug(lcApp).noquote() << "BulkImportController.fetchGoogleSheetConfigs error: " << s.error.peek();
        // The refresher tracks refreshing and loading more apart, so a failure is reported to the
        // side that asked.
        if (isRefresh)
            configsRefresher.refreshFailed();
        else
            configsRefresher.loadFailed();
        co_return;
    }
    if (isRefresh)
        configsRefresher.refreshCompleted();
    else
        configsRefresher.loadComplete();
    // Told after a refresh as well, since a list that fits on one page has nothing more to load
    // from the start.
    if (!s.hasMore.peek())
        configsRefresher.loadNoData();
}

// True means the server accepted the deletion; the list reload is started but not awaited. False
// also covers a controller that went away during the request, when the outcome is not known here.
// A refusal gives false without a log entry.
QCoro::Task<bool> BulkImportController::deleteGoogleSheetConfig(qint64 id)
{
    const auto alive = lifetime().guard();
    const EndpointReply reply = co_await endpoint::remove(ApiPath::deleteGoogleSheetConfig(id), QString());
    if (!alive)
        co_return false;
    if (!reply.ok()) {
        if (reply.unanswered())
            qCDebug(lcApp).noquote() << "Error deleting google sheet config: " << reply.error;
        co_return false;
    }
    lifetime().then(fetchGoogleSheetConfigs(true), [] {});
    co_return true;
}

// Returns whether the server accepted the request. The list of configurations is not reloaded
// here.
QCoro::Task<bool> BulkImportController::syncGoogleSheetConfig(qint64 id)
{
    const auto alive = lifetime().guard();
    const EndpointReply reply
        = co_await endpoint::create(ApiPath::syncGoogleSheetConfig(id), json::Object(), QString());
    if (!alive)
        co_return false;
    if (reply.unanswered())
        qCDebug(lcApp).noquote() << "Error syncing google sheet config: " << reply.error;
    co_return reply.ok();
}

// ---- Column mapping

QCoro::Task<> BulkImportController::fetchMappingAttributes()
{
    // Nothing is awaited, so the list is filled by the time the call returns.
    mappingAttributes.assign(attributeList());
    co_return;
}

QStringList BulkImportController::attributeOptions() const
{
    // The skip choice comes first and is the label that both setters below translate back into "no
    // attribute".
    QStringList out { kSkipChoice };
    for (const DropdownOptionModel& a : mappingAttributes.peek())
        out.append(a.label);
    return out;
}

// Keeps a skipped column in the map as kIgnore and gives phone columns a country code.
// chooseColumnAttribute() differs on both points.
void BulkImportController::setColumnAttribute(int column, const QString& label)
{
    const QString attribute = label == kSkipChoice ? kIgnore : label;
    columnMapping.update([&](ColumnMapping& map) {
        std::optional<QString> code;
        if (isPhoneAttribute(attribute)) {
            const auto it = map.constFind(column);
            // A code chosen earlier survives a change from one phone attribute to another.
            // Switching to an attribute that is not a phone stores no code, so a later switch back
            // starts from the default.
            code = it != map.constEnd() && it->countryCode ? *it->countryCode : kDefaultCountryCode;
        }
        map.insert(column, ColumnMappingEntry { attribute, code });
    });
}

// Here skipping removes the column's entry altogether, and an attribute is stored without a
// country code, even for a phone; setColumnCountryCode() can add one afterwards.
void BulkImportController::chooseColumnAttribute(int column, const QString& label)
{
    columnMapping.update([&](ColumnMapping& map) {
        if (label.isEmpty() || label == kSkipChoice)
            map.remove(column);
        else
            map.insert(column, ColumnMappingEntry { label, std::nullopt });
    });
}

void BulkImportController::setColumnCountryCode(int column, const QString& dialCode)
{
    columnMapping.update([&](ColumnMapping& map) {
        // A column without an entry starts as ignored but holds the code, so a phone attribute set
        // later through setColumnAttribute() takes that code over.
        ColumnMappingEntry entry = map.value(column, ColumnMappingEntry { kIgnore, std::nullopt });
        entry.countryCode = dialCode;
        map.insert(column, entry);
    });
}

bool BulkImportController::isNameMapped() const
{
    return mapsAName(columnMapping.peek(), mappingAttributes.peek());
}

int BulkImportController::mappedCount() const
{
    int count = 0;
    // The map's size would not do as the count, because it can hold entries for ignored columns.
    for (const ColumnMappingEntry& e : columnMapping.peek())
        count += isMappedAttribute(e.attribute) ? 1 : 0;
    return count;
}

// Turns the validation display on whatever the result, and it stays on until resetImport().
bool BulkImportController::triggerMappingValidation()
{
    showMappingValidation = true;
    return isNameMapped();
}

// ---- Product tags

void BulkImportController::searchTags(const QString& query)
{
    if (DealsController* deals = dealsCtrl())
        deals->searchTags(query);
}

QCoro::Task<> BulkImportController::createAndAddTag(QString name)
{
    const QString typed = name.trimmed();
    if (typed.isEmpty())
        co_return;
    DealsController* deals = dealsCtrl();
    if (!deals)
        co_return;
    // The comparison ignores case, so typing "vip" when "VIP" exists sends no request to create
    // it.
    for (const json::Object& tag : deals->allTags.peek())
        if (json::Reader(tag).string("tag_name").toLower() == typed.toLower()) {
            addTag(typed);
            co_return;
        }
    const auto alive = lifetime().guard();
    const QList<json::Object> created = co_await deals->bulkCreateTags({ typed });
    // An empty result means no tag was created, so none is added to the import either.
    if (!alive || created.isEmpty())
        co_return;
    addTag(typed);
}

void BulkImportController::addTag(const QString& name)
{
    // Keeps each exact spelling once, since the list goes into the upload as it is.
    if (!productTags.peek().contains(name))
        productTags.append(name);
}

void BulkImportController::removeTag(const QString& name)
{
    productTags.removeIf([&](const QString& t) { return t == name; });
}

// ---- Assignment

bool BulkImportController::showLeadAssignment() const
{
    // Without an access controller the role is unknown, and the assignment part stays hidden.
    if (!core::isRegistered<AccessController>())
        return false;
    return !core::find<AccessController>()->isPartner();
}

QCoro::Task<> BulkImportController::fetchAssignableUsers()
{
    // A list that has been filled is kept, while an empty one, as after a failed load, is asked
    // for again on the next call.
    if (isLoadingUsers.peek() || !assignableUsers.peek().isEmpty())
        co_return;
    const auto alive = lifetime().guard();
    isLoadingUsers = true;
    const QString url = query::ListUrl(ApiPath::getAssigneeName()).page(1).pageSize(20).toString();
    const EndpointReply reply = co_await endpoint::get(url, QString());
    if (!alive)
        co_return;
    if (reply.ok()) {
        const std::optional<json::Value> body = json::parse(reply.body);
        // The users may come as a bare array or under "results" in an object; any other shape
        // gives an empty list.
        const json::Array* items = nullptr;
        if (body && body->is_array())
            items = &body->get_array();
        else if (body && body->is_object())
            items = json::Reader(body->get_object()).array("results");
        QList<AssignableUser> users;
        if (items)
            for (const json::Value& v : *items) {
                if (!v.is_object())
                    continue;
                const json::Reader item(v.get_object(), json::Rule::Convert);
                const json::Reader user = item.child("user");
                AssignableUser u;
                // An entry either wraps the person in a "user" object or carries the fields
                // itself. A missing id becomes null in both shapes, which numericId() turns into
                // -1.
                if (user.isObject()) {
                    u.id = user.get("id") ? json::detached(*user.get("id")) : json::Value(nullptr);
                    u.name = user.string("name").trimmed();
                    u.email = user.string("email");
                } else {
                    u.id = item.get("id") ? json::detached(*item.get("id")) : json::Value(nullptr);
                    const json::Value* name = item.get("name");
                    // The business name stands in only when the name is missing or null. A name
                    // that is present but empty stays empty, and assigneeNames() then falls back
                    // to the email.
                    u.name = (name && !name->is_null() ? item.string("name") : item.string("business_name")).trimmed();
                    u.email = item.string("email");
                }
                users.append(u);
            }
        assignableUsers.assign(users);
    } else if (reply.unanswered()) {
        qCDebug(lcApp).noquote() << "BulkImportController.fetchAssignableUsers error: " << reply.error;
    }
    isLoadingUsers = false;
}

void BulkImportController::toggleMember(qint64 id)
{
    assignees.toggle(id);
}

// Follows the order of the chosen ids. An id with no loaded user adds nothing, so the result can
// be shorter than the selection.
QStringList BulkImportController::assigneeNames() const
{
    QStringList out;
    for (qint64 id : assignees.peek())
        for (const AssignableUser& u : assignableUsers.peek())
            if (u.numericId() == id) {
                out.append(!u.name.isEmpty() ? u.name : u.email);
                break;
            }
    return out;
}

// ---- Submit

QString BulkImportController::uploadUrl() const
{
    switch (importEntity.peek()) {
    case BulkImportEntity::lead:
        return ApiPath::leadsBulkUpload();
    case BulkImportEntity::company:
        return ApiPath::companiesBulkUpload();
    case BulkImportEntity::contact:
        // Contacts use the general upload path, returned after the switch.
        break;
    }
    return ApiPath::bulkUpload();
}

BulkImportController::UploadForm BulkImportController::uploadForm(ImportContactType type) const
{
    UploadForm form;
    // The file sent is built anew from the rows and the mapping for both sources; the picked
    // file's own bytes are not what is uploaded.
    const Upload upload = encodeUpload(parsedRows.peek(), columnMapping.peek(), mappingAttributes.peek());
    QString fileName;
    if (type == ImportContactType::sheet) {
        const QString title = selectedTab.peek() ? tabTitle(*selectedTab.peek()) : QString();
        fileName = sheetFileName(title);
        form.fields.append({ QStringLiteral("sheet_url"), sheetUrl.peek() });
        form.fields.append({ QStringLiteral("sheet_tab_name"), title });
    } else {
        fileName = csvFileName(pickedFile ? pickedFile->name : QString());
    }
    // With users 3 and 8 chosen this becomes
    // {"enabled":true,"method":"ROUND_ROBIN","assignees":[3,8]}. The method and the ids are sent
    // even when assignment is switched off.
    json::Object assignment;
    assignment["enabled"] = autoAssignEnabled.peek();
    assignment["method"] = "ROUND_ROBIN";
    json::Array ids;
    for (qint64 id : assignees.peek())
        ids.push_back(id);
    assignment["assignees"] = std::move(ids);
    // Form fields hold plain text, so the structured values travel as serialized JSON.
    form.fields.append({ QStringLiteral("assignment_config"), QString::fromUtf8(json::serialize(assignment)) });
    form.fields.append({ QStringLiteral("product_tags"),
        QString::fromUtf8(json::serialize(json::fromStringList(productTags.peek()))) });
    form.fields.append({ QStringLiteral("mapping"), QString::fromUtf8(json::serialize(upload.mapping)) });
    form.file.fieldName = QStringLiteral("file");
    form.file.fileName = fileName;
    form.file.bytes = upload.csv;
    form.file.mediaType = QStringLiteral("application/octet-stream");
    return form;
}

// Returns true only when the server accepted the upload. Otherwise submitError says why, except
// when a submit is already running or the controller went away.
QCoro::Task<bool> BulkImportController::submitImport(ImportContactType type)
{
    if (isSubmitting.peek())
        co_return false;
    isSubmitting = true;
    submitError = QString();
    // Ends a submit before anything is sent: it lowers the flag again, which would otherwise block
    // each later attempt, and hands back the false to return.
    const auto refuse = [this](const QString& why) {
        submitError = why;
        isSubmitting = false;
        return false;
    };
    const spreadsheet::Rows& rows = parsedRows.peek();
    if (type == ImportContactType::google)
        co_return refuse(QStringLiteral("Google Contacts import coming soon"));
    if (type == ImportContactType::file && (!pickedFile || rows.isEmpty()))
        co_return refuse(QStringLiteral("No file selected or parsed."));
    if (type == ImportContactType::sheet && (sheetUrl.peek().isEmpty() || !selectedTab.peek() || rows.isEmpty()))
        co_return refuse(QStringLiteral("No Google Sheet URL, tab selected, or rows parsed."));
    // Nothing is sent without a name column: the server would create nameless records, or none.
    if (!isNameMapped())
        co_return refuse(QStringLiteral("Map at least the Name column before submitting."));

    // Built before the await and held by the coroutine, so the fields and file passed by the call
    // stay alive until the reply, and later edits to the rows or mapping do not reach this upload.
    const UploadForm form = uploadForm(type);
    const auto alive = lifetime().guard();
    const EndpointReply reply = co_await bulk_import_calls::upload(form.fields, form.file, uploadUrl());
    if (!alive)
        co_return false;
    // Lowered ahead of the outcome checks, so the user can submit again after any failure.
    isSubmitting = false;
    if (reply.ok())
        co_return true;
    if (reply.unanswered()) {
        qCDebug(lcApp).noquote() << "BulkImportController.submitImport error: " << reply.error;
        submitError = QStringLiteral("An error occurred during upload: ") + reply.error;
        co_return false;
    }
    QString message;
    if (const std::optional<json::Object> body = json::parseObject(reply.body))
        if (const json::Value* m = json::Reader(*body).get("message"); m && m->is_string())
            message = json::toQString(m->get_string());
    // The server's own message is preferred when it is readable text. Otherwise the fallback
    // handed on for a status of 413 reads "Upload failed (413)".
    submitError = !message.isEmpty() && !reply.hasProgramText()
        ? message
        : failure_text::orRefusal(reply, QStringLiteral("Upload failed (%1)").arg(reply.status));
    co_return false;
}
