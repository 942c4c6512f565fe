/*
 * Connects a record's "Add" and "Edit" buttons to the pickers and forms, and runs the assignments
 * that follow a choice. The coroutines share one sequence: raise the busy layer, await the
 * caller's request, lower the layer, show a toast and, on success only, let the caller refresh.
 * None of them reports an outcome of its own, since both paths return nullopt.
 */
#include "pages/shared/records/compact_record_associations.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "core/navigator.h"
#include "pages/shared/records/compact_record_parts.h"
#include "utils/toast.h"

#include <QPointer>
#include <QPushButton>
#include <QVariantMap>

namespace compact_record_associations {

QPushButton* actionButton(Action action)
{
    const bool associated = action.associated;
    QPushButton* button = compact_record::textButton(
        associated ? QStringLiteral("Edit") : QStringLiteral("Add"), action.objectName, !associated);
    // Copied out before `action` is moved into the handler below. The guarded pointer reads as
    // null once the context object is destroyed, where a raw one would dangle.
    QPointer<QObject> context(action.context);
    QObject::connect(button, &QPushButton::clicked, button, [a = std::move(action), context] {
        if (!a.associated) {
            const auto pick = a.kind == Kind::company ? &compact_record::pickCompany : &compact_record::pickContact;
            pick(a.associate, context.data());
            return;
        }
        if (!a.id)
            return;
        const QString route
            = a.kind == Kind::company ? QStringLiteral("/add-new-company") : QStringLiteral("/add-new-contact");
        // `afterEdit` is optional and runs only when the navigator reports success.
        if (core::Navigator::instance().to(route, QVariantMap { { QStringLiteral("id"), *a.id } }) && a.afterEdit)
            a.afterEdit();
    });
    return button;
}

// The arguments are taken by value because the coroutine outlives the call that starts it:
// references to a caller's temporaries would dangle after the first co_await. `call` and `done`
// are invoked unchecked, so both must be set.
QCoro::Task<PickerOutcome> associate(
    QString spinnerName, Kind kind, std::function<QCoro::Task<bool>()> call, std::function<void()> done)
{
    const bool company = kind == Kind::company;
    QPointer<DtOverlayRoute> busy = compact_record::busyDialog(spinnerName);
    const bool ok = co_await call();
    compact_record::closeBusy(busy);
    if (!ok) {
        customSnackBar(
            company ? QStringLiteral("Failed to assign company") : QStringLiteral("Failed to assign contact"),
            ToastType::failed);
        co_return std::nullopt;
    }
    customSnackBar(
        company ? QStringLiteral("Company assigned successfully") : QStringLiteral("Contact assigned successfully"),
        ToastType::success);
    done();
    co_return std::nullopt;
}

QCoro::Task<PickerOutcome> assignPartners(QString spinnerName, qsizetype count, std::function<QCoro::Task<bool>()> call,
    std::function<QCoro::Task<>()> reload)
{
    QPointer<DtOverlayRoute> busy = compact_record::busyDialog(spinnerName);
    const bool ok = co_await call();
    compact_record::closeBusy(busy);
    if (!ok) {
        customSnackBar(QStringLiteral("Failed to assign partners"), ToastType::failed);
        co_return std::nullopt;
    }
    customSnackBar(QString::number(count) + QStringLiteral(" partner(s) assigned successfully"), ToastType::success);
    // Awaited before returning, so whoever awaits this task resumes only after the reload has
    // finished.
    co_await reload();
    co_return std::nullopt;
}

} // namespace compact_record_associations
