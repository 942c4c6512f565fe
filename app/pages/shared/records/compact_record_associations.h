#pragma once

// The associated company and contact of a compact record detail (lead,
// deal): the section's action ("Add" picks one and associates it, "Edit"
// opens the associated record's form) and the association itself; and the
// assignment of the partners a record's picker chose.

#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h" // PickerOutcome

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class QPushButton;

namespace compact_record_associations {

enum class Kind { company, contact };

struct Action {
    Kind kind = Kind::company;
    QString objectName; // "dealCompanyAction"
    bool associated = false;
    std::optional<qint64> id; // the associated record's; without one "Edit" does nothing
    // Associates the chosen record.
    std::function<QCoro::Task<PickerOutcome>(QList<qint64> ids)> associate;
    // Once the form "Edit" opened has closed.
    std::function<void()> afterEdit;
    QObject* context = nullptr; // the picker goes when it does
};

QPushButton* actionButton(Action action);

// The busy layer (its spinner `spinnerName`) over `call`, the outcome's
// toast ("Company assigned successfully", "Failed to assign company") and,
// on success, `done`. The picker closes either way.
QCoro::Task<PickerOutcome> associate(
    QString spinnerName, Kind kind, std::function<QCoro::Task<bool>()> call, std::function<void()> done);

// The partners chosen in a record's partners picker, assigned by `call`
// under the busy layer: "Failed to assign partners", or "<count>
// partner(s) assigned successfully" and then `reload`, awaited.
QCoro::Task<PickerOutcome> assignPartners(QString spinnerName, qsizetype count, std::function<QCoro::Task<bool>()> call,
    std::function<QCoro::Task<>()> reload);

} // namespace compact_record_associations
