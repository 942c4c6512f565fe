#pragma once

// The compact role pages over the 29-group permission matrix: the editor
// of "/add-edit-role" (a new role, or {"id"} to change one) and the
// read-only "/role-detail" ({"id"}), whose "Edit" opens the editor.

#include <QVariant>
#include <QWidget>

#include <memory>

class RolesController;

class AddEditRoleScreen : public QWidget {
    Q_OBJECT
public:
    AddEditRoleScreen(RolesController* controller, const QVariant& arguments, QWidget* parent = nullptr);
    ~AddEditRoleScreen() override;

    static AddEditRoleScreen* fromRoute();
    bool isEditMode() const;
    // "shimmer", "form" or "noCatalogue" (the catalogue did not load: no save).
    QString bodyState() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

class RoleDetailScreen : public QWidget {
    Q_OBJECT
public:
    RoleDetailScreen(RolesController* controller, const QVariant& arguments, QWidget* parent = nullptr);
    ~RoleDetailScreen() override;

    static RoleDetailScreen* fromRoute();
    // "shimmer", "error", "empty" or "role".
    QString bodyState() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
