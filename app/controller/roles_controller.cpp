/*
 * Loads the roles and the permission catalogue, and translates between a role's permission ids and
 * a matrix of groups by actions. Reading goes through matrixOf, which looks each id up in the
 * catalogue and ticks a cell; saving goes through buildRoleBody, which turns ticked cells back
 * into ids. Both directions need the catalogue, so prefillFromRoleDetail has to run after
 * fetchAllPermissions has filled it: with no catalogue no cell gets ticked. Ids outside the matrix
 * travel in m_prefilledIds from prefill to save.
 */
#include "controller/roles_controller.h"

#include "controller/list/record_profile_load.h"
#include "core/text_editing_controller.h"
#include "models/paged_read.h"
#include "service/api_response.h"
#include "service/endpoint.h"
#include "service/roles_service.h"
#include "utils/log.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

namespace {

// The label is the row's key in the matrix; the key is what a catalogue model is compared with
// once normalized.
struct RoleGroup {
    const char* label;
    const char* key;
};

// Each key has to be in the form normalizeModelName produces (lower case, no spaces, underscores
// or hyphens), or its row matches no catalogue entry. Keys must also stay distinct, because
// matrixOf stops at the first match. The order here is the order of permissionGroups.
const RoleGroup kRoleGroups[] = { { "Academy Video", "academyvideo" },
    { "Business Lead Assignment", "businessleadassignment" }, { "Business Record", "businessrecord" },
    { "Campaign", "campaign" }, { "Campaign Execution", "campaignexecution" },
    { "Campaign Recipient", "campaignrecipient" }, { "Campaign Scheduler Log", "campaignschedulerlog" },
    { "Company", "company" }, { "Company Data Record", "companydatarecord" },
    { "Company Partner Assignment", "companypartnerassignment" }, { "Contact", "contact" },
    { "Contact Partner Assignment", "contactpartnerassignment" }, { "Contact Us Forms", "contactusforms" },
    { "Deals and Opportunity", "dealsandopportunity" }, { "Dynamic Data Record", "dynamicdatarecord" },
    { "Gmail Integration", "gmailintegration" }, { "Lead Log", "leadlog" }, { "List", "list" },
    { "List Record", "listrecord" }, { "Message Template", "messagetemplate" },
    { "Partner Assignment", "partnerassignment" }, { "Partners", "partners" }, { "Sales Campaign", "salescampaign" },
    { "Tag", "tag" }, { "Task", "task" }, { "Taskassociation", "taskassociation" }, { "Universal Log", "universallog" },
    { "WhatsApp Integration", "whatsappintegration" }, { "WhatsApp Message", "whatsappmessage" } };

// Matches the label exactly, case included; an unknown label gives an empty string.
QString roleGroupKey(const QString& label)
{
    for (const RoleGroup& g : kRoleGroups)
        if (label == QLatin1String(g.label))
            return QLatin1String(g.key);
    return QString();
}

} // namespace

const QStringList& RolesController::permissionGroups()
{
    static const QStringList groups = [] {
        QStringList out;
        for (const RoleGroup& g : kRoleGroups)
            out << QLatin1String(g.label);
        return out;
    }();
    return groups;
}

const QStringList& RolesController::actions()
{
    static const QStringList list { QStringLiteral("add"), QStringLiteral("view"), QStringLiteral("change"),
        QStringLiteral("delete") };
    return list;
}

// Brings differently written model names to one form: "Business_Record" and "business record" both
// become "businessrecord", the key of the "Business Record" row.
QString RolesController::normalizeModelName(const QString& model)
{
    QString out = model.toLower();
    out.remove(u' ');
    out.remove(u'_');
    out.remove(u'-');
    return out;
}

// An empty result means the codename names none of the four actions, and callers then treat the
// permission as having no cell.
QString RolesController::actionOf(const QString& codename)
{
    const QString lower = codename.toLower();
    for (const QString& a : actions())
        if (lower.contains(a))
            return a;
    return QString();
}

RolesController::RolesController()
    : roleNameController(new TextEditingController(this))
    , m_service(std::make_unique<RolesService>())
{
    RecordList<RoleModel>::Config& c = list.config();
    // The page size is always kPageSize, whatever the second argument says, and an empty search is
    // left out of the query.
    c.url = [](int page, int, const QString& search) {
        RolesService::Query query { { QStringLiteral("page_size"), QString::number(kPageSize) },
            { QStringLiteral("page"), QString::number(page) } };
        if (!search.isEmpty())
            query.append({ QStringLiteral("search"), search });
        return RolesService::listUrl(query);
    };
    // A page without a count is turned down as unreadable, since PagedResponse is built from it; a
    // missing next link only becomes an empty string.
    c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<RoleModel>> {
        const auto object = json::parseObject(body, error);
        std::optional<RoleListModel> page = object ? RoleListModel::fromJson(*object, error) : std::nullopt;
        if (!page)
            return std::nullopt;
        if (!page->count) {
            if (error)
                *error = QStringLiteral("The roles page carries no count");
            return std::nullopt;
        }
        return PagedResponse<RoleModel> { *page->count, page->next.value_or(QString()), std::move(page->results) };
    };
    initializePermissions();
}

RolesController::~RolesController() = default;

void RolesController::onInit()
{
    loadFirstPage();
    lifetime().start(fetchAllPermissions());
    initializePermissions();
}

// Every cell is present from the start, and togglePermission depends on that: it ignores a group
// that has no row.
RolesController::Matrix RolesController::emptyMatrix()
{
    Matrix m;
    for (const QString& g : permissionGroups()) {
        Row row;
        for (const QString& a : actions())
            row.insert(a, false);
        m.insert(g, row);
    }
    return m;
}

void RolesController::initializePermissions()
{
    permissionMatrix = emptyMatrix();
}

const BulkTexts& RolesController::deleteTexts()
{
    static const BulkTexts texts { QStringLiteral("deleted"), QStringLiteral("Roles deleted successfully"),
        QStringLiteral("Roles deleted successfully"), QStringLiteral("Failed to delete roles") };
    return texts;
}

// Static, so deleteRows can pass it as a plain function; it touches no controller state.
QCoro::Task<EndpointReply> RolesController::removeRole(qint64 id)
{
    return removeThrough<RolesService>(id, QStringLiteral("Failed to delete role"));
}

QCoro::Task<BulkOutcome> RolesController::deleteRows(QList<qint64> ids)
{
    return deleteRowsWith(std::move(ids), &RolesController::removeRole, deleteTexts());
}

QCoro::Task<> RolesController::fetchAllPermissions()
{
    // A call made during a running load returns at once, without waiting for that load to end.
    if (isPermissionsLoading.peek())
        co_return;
    // The controller may be destroyed while the coroutine is suspended, so self is checked after
    // each co_await before a member is touched.
    QPointer<RolesController> self(this);
    isPermissionsLoading = true;
    const EndpointReply r = co_await m_service->getAllPermissions();
    if (!self)
        co_return;
    if (r.unanswered()) {
        qCDebug(lcApi).noquote() << "Error fetching permissions: " + r.error;
    } else if (r.ok()) {
        // Read on the reading pool when long: the catalogue of every
        // permission, in one answer.
        using Catalogue = QList<AvailablePermission>;
        const auto readCatalogue = [](const QByteArray& body, QString* error) -> std::optional<Catalogue> {
            const auto value = json::parse(body, error);
            return value ? AvailablePermission::listFromJson(*value, error) : std::nullopt;
        };
        paged::BodyRead<Catalogue> read = co_await paged::readBody<Catalogue>(r.body, readCatalogue);
        if (!self)
            co_return;
        // The catalogue is replaced only by a body that was read in full; a failure leaves the
        // earlier entries in place.
        if (read.page)
            availablePermissions.assign(std::move(*read.page));
        else
            qCDebug(lcApi).noquote() << "Error fetching permissions: " + read.error;
    }
    isPermissionsLoading = false;
}

// Flips one cell in a copy and assigns the whole matrix back. An unknown group changes nothing.
void RolesController::togglePermission(const QString& group, const QString& action)
{
    Matrix m = permissionMatrix.peek();
    auto it = m.find(group);
    if (it == m.end())
        return;
    (*it)[action] = !it->value(action, false);
    permissionMatrix = m;
}

void RolesController::clearRoleForm()
{
    roleNameController->clear();
    // Without this, the next role saved would inherit the uncovered permissions of the role
    // prefilled before it.
    m_prefilledIds.clear();
    initializePermissions();
}

// Finds each permission in the catalogue by id, then its row by model and its column by codename.
// For example, id 7 listed with model "business_record" and codename "view_businessrecord" ticks
// "view" in the "Business Record" row.
RolesController::Matrix RolesController::matrixOf(const RoleModel& role, const QList<AvailablePermission>& catalogue)
{
    Matrix m = emptyMatrix();
    for (const PermissionModel& p : role.permissions) {
        const AvailablePermission* entry = nullptr;
        for (const AvailablePermission& a : catalogue)
            if (a.id == p.id) {
                entry = &a;
                break;
            }
        // An id the catalogue lacks has no cell; after a prefill it survives only in
        // m_prefilledIds.
        if (!entry)
            continue;
        const QString model = normalizeModelName(entry->content_type.model);
        for (const QString& g : permissionGroups()) {
            if (roleGroupKey(g) != model)
                continue;
            if (const QString action = actionOf(entry->codename); !action.isEmpty())
                m[g][action] = true;
            break;
        }
    }
    return m;
}

// Keeps every id of the role, with or without a cell, so that buildRoleBody can tell which ones
// the matrix cannot show.
void RolesController::prefillFromRoleDetail(const RoleModel& role)
{
    roleNameController->setText(role.name);
    m_prefilledIds.clear();
    for (const PermissionModel& p : role.permissions)
        m_prefilledIds << p.id;
    permissionMatrix = matrixOf(role, availablePermissions.peek());
}

// Say the role was prefilled with id 7, which has a cell, and id 90, which has none. With the cell
// ticked the body carries 7 and 90; once it is unticked, 7 is covered but not granted and drops
// out, while 90 stays.
boost::json::object RolesController::buildRoleBody() const
{
    const QList<AvailablePermission>& catalogue = availablePermissions.peek();
    boost::json::array ids;
    QSet<qint64> covered; // entries some cell of the matrix stands for
    // Entries are marked whether or not their cell is ticked. That is what lets an unticked
    // permission go, and it also keeps the last loop from adding an id that a ticked cell has
    // already given.
    for (const AvailablePermission& a : catalogue) {
        const QString model = normalizeModelName(a.content_type.model);
        for (const QString& g : permissionGroups())
            if (roleGroupKey(g) == model && !actionOf(a.codename).isEmpty())
                covered.insert(a.id);
    }
    const Matrix& m = permissionMatrix.peek();
    // Walks the fixed lists rather than the map, so ids follow the table's order and an action
    // outside the four is never sent.
    for (const QString& g : permissionGroups()) {
        const QString key = roleGroupKey(g);
        for (const QString& action : actions()) {
            if (!m.value(g).value(action, false))
                continue;
            // The first matching entry stands for the cell, so one cell adds at most one id.
            for (const AvailablePermission& a : catalogue)
                if (a.codename.toLower().contains(action) && normalizeModelName(a.content_type.model) == key) {
                    ids.push_back(a.id);
                    break;
                }
        }
    }
    // What the role held beyond the matrix stays with it.
    for (qint64 id : m_prefilledIds)
        if (!covered.contains(id))
            ids.push_back(id);
    boost::json::object body;
    body["name"] = json::fromQString(roleNameController->text().trimmed());
    body["permissions"] = std::move(ids);
    return body;
}

QCoro::Task<bool> RolesController::saveRole(std::optional<qint64> id)
{
    if (availablePermissions.peek().isEmpty()) {
        errorMessage = QStringLiteral("The permissions have not loaded yet");
        co_return false;
    }
    // The body is built before the request starts, so edits made while it runs do not change what
    // is sent.
    boost::json::object body = buildRoleBody();
    if (!id)
        co_return co_await createRole(std::move(body));
    co_return co_await updateRole(*id, std::move(body));
}

QCoro::Task<bool> RolesController::createRole(boost::json::object body)
{
    return createThrough<RolesService>(std::move(body), &RoleModel::fromJson);
}

QCoro::Task<bool> RolesController::updateRole(qint64 id, boost::json::object body)
{
    return updateThrough<RolesService>(id, std::move(body), &RoleModel::fromJson);
}

// Starts a fetch only when detailIdToLoad gives an id; the callback it receives empties
// roleDetail.
void RolesController::initRoleProfile(const QVariant& arguments)
{
    const std::optional<qint64> id = detailIdToLoad(arguments, { roleId, isDetailLoading, detailError, m_detail },
        roleDetail, [this] { roleDetail = std::nullopt; });
    if (id)
        lifetime().start(fetchRoleById(*id));
}

QCoro::Task<> RolesController::fetchRoleById(qint64 id)
{
    // The same four fields go to detailIdToLoad in initRoleProfile, so the two lists have to stay
    // in step.
    return loadDetail<RolesService, RoleModel>(id, { roleId, isDetailLoading, detailError, m_detail },
        &RoleModel::fromJson, [this](RoleModel role) { roleDetail = std::move(role); });
}
