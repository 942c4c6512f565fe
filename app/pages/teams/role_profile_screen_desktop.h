#pragma once

// The desktop role profile: the role's permissions grouped by record kind,
// and for an editable role its name and the permissions granted and
// withdrawn one by one, by group or all at once, then saved. It fills from
// the role as its own load brings it, never from an older copy the
// controller held.

#include "models/teams/role_model.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QLineEdit;
class RolesController;

class RoleProfileScreenDesktop : public QWidget {
    Q_OBJECT
public:
    RoleProfileScreenDesktop(RolesController* ctrl, qint64 roleId, bool editable, QWidget* parent = nullptr);
    ~RoleProfileScreenDesktop() override;

    struct Group {
        QString key; // the model name, trimmed
        QString label;
        QList<AvailablePermission> permissions; // by name
    };
    // The catalogue by model, the listed kinds first in their order, then by label.
    static QList<Group> groupedCatalog(const QList<AvailablePermission>& catalogue);
    static QString humanise(const QString& model);

    bool isHydrated() const;
    QList<qint64> selectedIds() const;
    QLineEdit* nameField() const;
    QAbstractButton* saveButton() const;
    QAbstractButton* selectAllSwitch() const;
    // The switch of a group's header, or of one permission's card.
    QAbstractButton* groupSwitch(const QString& key) const;
    QAbstractButton* permissionSwitch(qint64 id) const;

    QCoro::Task<> save();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
