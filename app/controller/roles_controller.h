#pragma once

// The one controller of the roles: the paged, searchable list with selection
// and bulk delete, the permission catalogue, the 29-group permission matrix
// the compact editors toggle, the open role, and saving a role. It shows
// nothing: results are booleans with the reason in `errorMessage`.

#include "controller/bulk_action.h"
#include "controller/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/teams/role_model.h"
#include "utils/load_slot.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <boost/json/object.hpp>

#include <memory>
#include <optional>

class QTimer;
class RolesService;
class TextEditingController;

class RolesController : public core::Controller {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    using Row = QMap<QString, bool>; // action -> granted
    using Matrix = QMap<QString, Row>; // group label -> its row

    RolesController();
    ~RolesController() override;

    // The roles, newest first, server pages of 20 added as they load.
    RecordList<RoleModel> roles;
    // The last failure of the list, of a save and of the bulk delete.
    core::Rx<QString> errorMessage;
    // Typed into a search box; the list searches 1 s after the last change.
    core::Rx<QString> searchQuery;
    core::Rx<bool> isDeleting { false };
    bool showActions() const { return !roles.state.rows.peek().isEmpty(); }

    core::Rx<std::optional<RoleModel>> roleDetail;
    core::Rx<bool> isDetailLoading { false };
    core::Rx<QString> detailError;
    core::Rx<std::optional<qint64>> roleId;
    TextEditingController* roleNameController;
    core::Rx<Matrix> permissionMatrix;
    core::RxList<AvailablePermission> availablePermissions;
    core::Rx<bool> isPermissionsLoading { false };
    core::Rx<bool> isCreating { false };
    core::Rx<bool> isUpdating { false };

    // The matrix rows in order, and the key each compares catalogue models by.
    static const QStringList& permissionGroups();
    static const QStringList& actions(); // add, view, change, delete
    static QString normalizeModelName(const QString& model);
    // The first action the codename holds, tested in the order of `actions`.
    static QString actionOf(const QString& codename);

    QCoro::Task<bool> fetchRoles(bool loadMore = false);
    QCoro::Task<bool> refreshRoles();
    void onSearchChanged(const QString& text);
    void clearSearch();
    // One DELETE per chosen role (in `roles.state`); as the members' delete.
    QCoro::Task<BulkOutcome> deleteSelectedRoles();
    static QCoro::Task<EndpointReply> removeRole(qint64 id);
    static const BulkTexts& deleteTexts();
    QCoro::Task<> fetchAllPermissions();
    void togglePermission(const QString& group, const QString& action);
    void clearRoleForm();
    void prefillFromRoleDetail(const RoleModel& role);
    // The matrix the role's permissions fill through the catalogue; what no
    // group covers is left out.
    static Matrix matrixOf(const RoleModel& role, const QList<AvailablePermission>& catalogue);
    // {"name", "permissions"}: the matrix's granted cells as catalogue ids,
    // then the role's own permissions that no cell of the matrix covers.
    boost::json::object buildRoleBody() const;
    // Refused (false, with the reason) while the catalogue is empty: the body
    // would take every permission away.
    QCoro::Task<bool> saveRole(std::optional<qint64> id = std::nullopt);
    QCoro::Task<bool> createRole(boost::json::object body);
    QCoro::Task<bool> updateRole(qint64 id, boost::json::object body);
    void initRoleProfile(const QVariant& arguments);
    QCoro::Task<> fetchRoleById(qint64 id);

protected:
    void onInit() override;
    void onClose() override;

private:
    void initializePermissions();

    std::unique_ptr<RolesService> m_service;
    QTimer* m_searchTimer = nullptr;
    LoadSlot m_detail;
    QList<qint64> m_prefilledIds; // the permissions of the role last prefilled
};
