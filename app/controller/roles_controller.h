#pragma once

// The one controller of the roles: the paged, searchable list with selection
// and bulk delete, the permission catalogue, the 29-group permission matrix
// the compact editors toggle, the open role, and saving a role. It shows
// nothing: results are booleans with the reason in `errorMessage`.

#include "controller/list/searched_list_controller.h"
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

class RolesService;
class TextEditingController;

class RolesController : public SearchedListController<RoleModel> {
    Q_OBJECT
public:
    using Row = QMap<QString, bool>; // action -> granted
    using Matrix = QMap<QString, Row>; // group label -> its row

    RolesController();
    ~RolesController() override;

    // The roles, newest first; `errorMessage` holds a save's failure too.
    RecordList<RoleModel>& roles = list;

    core::Rx<std::optional<RoleModel>> roleDetail;
    core::Rx<bool> isDetailLoading { false };
    core::Rx<QString> detailError;
    core::Rx<std::optional<qint64>> roleId;
    TextEditingController* roleNameController;
    core::Rx<Matrix> permissionMatrix;
    core::RxList<AvailablePermission> availablePermissions;
    core::Rx<bool> isPermissionsLoading { false };

    // The matrix rows in order, and the key each compares catalogue models by.
    static const QStringList& permissionGroups();
    static const QStringList& actions(); // add, view, change, delete
    static QString normalizeModelName(const QString& model);
    // The first action the codename holds, tested in the order of `actions`.
    static QString actionOf(const QString& codename);

    QCoro::Task<bool> fetchRoles(bool loadMore = false) { return loadList(loadMore); }
    QCoro::Task<bool> refreshRoles() { return loadList(false); }
    // One DELETE per chosen role (in `roles.state`); as the members' delete.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    static QCoro::Task<EndpointReply> removeRole(qint64 id);
    static const BulkTexts& deleteTexts();
    QCoro::Task<> fetchAllPermissions();
    void togglePermission(const QString& group, const QString& action);
    void clearRoleForm();
    void prefillFromRoleDetail(const RoleModel& role);
    // The matrix the role's permissions fill through the catalogue; what no
    // group covers is left out.
    static Matrix matrixOf(const RoleModel& role, const QList<AvailablePermission>& catalogue);
    // Every group's every action, none granted.
    static Matrix emptyMatrix();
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

private:
    void initializePermissions();

    std::unique_ptr<RolesService> m_service;
    LoadSlot m_detail;
    QList<qint64> m_prefilledIds; // the permissions of the role last prefilled
};
