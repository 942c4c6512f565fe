#include "controller/roles_controller.h"

#include "controller/record_profile_load.h"
#include "core/text_editing_controller.h"
#include "service/roles_service.h"
#include "utils/log.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

namespace {

struct RoleGroup {
    const char* label;
    const char* key;
};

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

QString RolesController::normalizeModelName(const QString& model)
{
    QString out = model.toLower();
    out.remove(u' ');
    out.remove(u'_');
    out.remove(u'-');
    return out;
}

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
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(1000);
    connect(m_searchTimer, &QTimer::timeout, this, [this] {
        currentPage = 1;
        hasMore = true;
        lifetime().start([](RolesController* self) -> QCoro::Task<> { co_await self->fetchRoles(); }(this));
    });
    initializePermissions();
}

RolesController::~RolesController() = default;

void RolesController::onInit()
{
    lifetime().start([](RolesController* self) -> QCoro::Task<> { co_await self->fetchRoles(); }(this));
    lifetime().start(fetchAllPermissions());
    searchQuery.changes(lifetime(), [this](const QString&) { m_searchTimer->start(); });
    initializePermissions();
}

void RolesController::onClose()
{
    m_searchTimer->stop();
}

void RolesController::initializePermissions()
{
    Matrix m;
    for (const QString& g : permissionGroups()) {
        Row row;
        for (const QString& a : actions())
            row.insert(a, false);
        m.insert(g, row);
    }
    permissionMatrix = m;
}

QCoro::Task<bool> RolesController::fetchRoles(bool loadMore)
{
    QPointer<RolesController> self(this);
    std::optional<quint64> ticket;
    if (loadMore) {
        if (isLoadingMore.peek() || isLoading.peek())
            co_return false;
        if (!hasMore.peek()) {
            isLoadingMore = false;
            co_return false;
        }
        ticket = m_nextPage.begin();
        isLoadingMore = true;
        ++currentPage;
    } else {
        m_nextPage.invalidate();
        isLoadingMore = false;
        ticket = m_firstPage.begin(searchQuery.peek());
        if (!ticket)
            co_return false;
        isLoading = true;
        currentPage = 1;
        hasMore = true;
        roles.clear();
        selectedRoleIds.clear();
    }
    errorMessage = QString();
    RolesService::Query query { { QStringLiteral("page_size"), QString::number(kPageSize) },
        { QStringLiteral("page"), QString::number(currentPage) } };
    if (!searchQuery.peek().isEmpty())
        query.append({ QStringLiteral("search"), searchQuery.peek() });
    const ApiResponse r = co_await m_service->list(query);
    if (!self)
        co_return false;
    if (!(loadMore ? m_nextPage : m_firstPage).finish(*ticket))
        co_return false;
    bool ok = false;
    QString error;
    if (r.hasTransportError()) {
        error = r.transportError;
    } else if (r.statusCode != 200) {
        error = QStringLiteral("Server error");
    } else {
        const auto object = json::parseObject(r.body, &error);
        const auto page = object ? RoleListModel::fromJson(*object, &error) : std::nullopt;
        if (page) {
            if (loadMore)
                roles.append(page->results);
            else
                roles.assign(page->results);
            hasMore = page->results.size() == kPageSize || (page->next && !page->next->isEmpty());
            if (!loadMore && !page->count)
                error = QStringLiteral("The roles page carries no count");
            else {
                ok = true;
                if (!loadMore)
                    totalCount = *page->count;
            }
        }
    }
    if (!ok) {
        if (loadMore)
            --currentPage;
        errorMessage = error;
    }
    if (loadMore)
        isLoadingMore = false;
    else
        isLoading = false;
    co_return ok;
}

QCoro::Task<bool> RolesController::refreshRoles()
{
    currentPage = 1;
    hasMore = true;
    co_return co_await fetchRoles();
}

void RolesController::onSearchChanged(const QString& text)
{
    searchQuery = text;
}

void RolesController::clearSearch()
{
    searchQuery = QString();
}

void RolesController::toggleSelectionMode()
{
    isSelectionMode = !isSelectionMode.peek();
    if (!isSelectionMode.peek())
        selectedRoleIds.clear();
}

void RolesController::toggleRoleSelection(qint64 id)
{
    if (selectedRoleIds.peek().contains(id))
        selectedRoleIds.removeIf([id](qint64 v) { return v == id; });
    else
        selectedRoleIds.append(id);
}

void RolesController::clearRoleSelection()
{
    selectedRoleIds.clear();
    isSelectionMode = false;
}

QCoro::Task<bool> RolesController::deleteSelectedRoles()
{
    if (isDeleting.peek() || selectedRoleIds.peek().isEmpty())
        co_return false;
    QPointer<RolesController> self(this);
    isDeleting = true;
    const QList<qint64> ids = selectedRoleIds.peek();
    int deleted = 0;
    int failed = 0;
    for (qint64 id : ids) {
        const ApiResponse r = co_await m_service->remove(id);
        if (!self)
            co_return false;
        if (!r.hasTransportError() && (r.statusCode == 200 || r.statusCode == 204)) {
            ++deleted;
            roles.removeIf([id](const RoleModel& role) { return role.id == id; });
            selectedRoleIds.removeIf([id](qint64 v) { return v == id; });
        } else {
            ++failed;
        }
    }
    totalCount = qMax<qint64>(0, totalCount.peek() - deleted);
    if (failed > 0)
        errorMessage = QStringLiteral("%1 deleted, %2 failed").arg(deleted).arg(failed);
    if (selectedRoleIds.peek().isEmpty())
        isSelectionMode = false;
    isDeleting = false;
    co_return deleted > 0;
}

QCoro::Task<> RolesController::fetchAllPermissions()
{
    if (isPermissionsLoading.peek())
        co_return;
    QPointer<RolesController> self(this);
    isPermissionsLoading = true;
    const ApiResponse r = co_await m_service->getAllPermissions();
    if (!self)
        co_return;
    if (r.hasTransportError()) {
        qCDebug(lcApi).noquote() << "Error fetching permissions: " + r.transportError;
    } else if (r.statusCode == 200) {
        QString error;
        const auto value = json::parse(r.body, &error);
        const auto list = value ? AvailablePermission::listFromJson(*value, &error) : std::nullopt;
        if (list)
            availablePermissions.assign(*list);
        else
            qCDebug(lcApi).noquote() << "Error fetching permissions: " + error;
    }
    isPermissionsLoading = false;
}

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
    m_prefilledIds.clear();
    initializePermissions();
}

RolesController::Matrix RolesController::matrixOf(const RoleModel& role, const QList<AvailablePermission>& catalogue)
{
    Matrix m;
    for (const QString& g : permissionGroups()) {
        Row row;
        for (const QString& a : actions())
            row.insert(a, false);
        m.insert(g, row);
    }
    for (const PermissionModel& p : role.permissions) {
        const AvailablePermission* entry = nullptr;
        for (const AvailablePermission& a : catalogue)
            if (a.id == p.id) {
                entry = &a;
                break;
            }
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

void RolesController::prefillFromRoleDetail(const RoleModel& role)
{
    roleNameController->setText(role.name);
    m_prefilledIds.clear();
    for (const PermissionModel& p : role.permissions)
        m_prefilledIds << p.id;
    permissionMatrix = matrixOf(role, availablePermissions.peek());
}

boost::json::object RolesController::buildRoleBody() const
{
    const QList<AvailablePermission>& catalogue = availablePermissions.peek();
    boost::json::array ids;
    QSet<qint64> covered; // entries some cell of the matrix stands for
    for (const AvailablePermission& a : catalogue) {
        const QString model = normalizeModelName(a.content_type.model);
        for (const QString& g : permissionGroups())
            if (roleGroupKey(g) == model && !actionOf(a.codename).isEmpty())
                covered.insert(a.id);
    }
    const Matrix& m = permissionMatrix.peek();
    for (const QString& g : permissionGroups()) {
        const QString key = roleGroupKey(g);
        for (const QString& action : actions()) {
            if (!m.value(g).value(action, false))
                continue;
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
    boost::json::object body = buildRoleBody();
    if (!id)
        co_return co_await createRole(std::move(body));
    co_return co_await updateRole(*id, std::move(body));
}

QCoro::Task<bool> RolesController::createRole(boost::json::object body)
{
    if (isCreating.peek())
        co_return false;
    QPointer<RolesController> self(this);
    isCreating = true;
    const ApiResponse r = co_await m_service->create(std::move(body));
    if (!self)
        co_return false;
    bool ok = false;
    if (r.hasTransportError()) {
        errorMessage = r.transportError;
    } else if (r.isOk()) {
        ok = true;
        const auto object = json::parseObject(r.body);
        if (const auto role = object ? RoleModel::fromJson(*object) : std::nullopt) {
            roles.insert(0, *role);
            totalCount = totalCount.peek() + 1;
        } else {
            co_await refreshRoles();
            if (!self)
                co_return true;
        }
    } else {
        errorMessage = QStringLiteral("Server error");
    }
    isCreating = false;
    co_return ok;
}

QCoro::Task<bool> RolesController::updateRole(qint64 id, boost::json::object body)
{
    if (isUpdating.peek())
        co_return false;
    QPointer<RolesController> self(this);
    isUpdating = true;
    const ApiResponse r = co_await m_service->update(id, std::move(body));
    if (!self)
        co_return false;
    bool ok = false;
    if (r.hasTransportError()) {
        errorMessage = r.transportError;
    } else if (r.statusCode == 200) {
        ok = true;
        const auto object = json::parseObject(r.body);
        if (const auto role = object ? RoleModel::fromJson(*object) : std::nullopt) {
            const QList<RoleModel>& rows = roles.peek();
            for (qsizetype i = 0; i < rows.size(); ++i)
                if (rows[i].id == role->id) {
                    roles.replace(i, *role);
                    break;
                }
        }
    } else {
        errorMessage = QStringLiteral("Server error");
    }
    isUpdating = false;
    co_return ok;
}

void RolesController::initRoleProfile(const QVariant& arguments)
{
    const std::optional<qint64> id = record_profile::routeId(arguments);
    if (!id) {
        m_detail.invalidate();
        isDetailLoading = false;
        roleDetail = std::nullopt;
        detailError = QString();
        return;
    }
    if (roleId.peek() == id && roleDetail.peek() && roleDetail.peek()->id == *id)
        return;
    roleId = id;
    lifetime().start(fetchRoleById(*id));
}

QCoro::Task<> RolesController::fetchRoleById(qint64 id)
{
    // The role asked for last wins over one still loading.
    const auto ticket = m_detail.begin(QString::number(id));
    if (!ticket)
        co_return;
    QPointer<RolesController> self(this);
    roleId = std::optional<qint64>(id);
    isDetailLoading = true;
    detailError = QString();
    const ApiResponse r = co_await m_service->details(id);
    if (!self || !m_detail.finish(*ticket))
        co_return;
    if (r.hasTransportError()) {
        detailError = r.transportError;
    } else if (r.statusCode != 200) {
        detailError = QStringLiteral("Server error");
    } else {
        QString error;
        const auto object = json::parseObject(r.body, &error);
        const auto role = object ? RoleModel::fromJson(*object, &error) : std::nullopt;
        if (role)
            roleDetail = role;
        else
            detailError = error;
    }
    isDetailLoading = false;
}
