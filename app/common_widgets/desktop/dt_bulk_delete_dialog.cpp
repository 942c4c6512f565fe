/*
 * Words the confirmation for deleting `count` records, opens it as an overlay route and turns the
 * route's result into a plain bool. dtConfirmBulkDelete suspends until the route closes.
 */
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"

DtBulkDeleteTexts dtBulkDeleteTexts(int count, const QString& pluralLabel, const QString& singularLabel)
{
    const QString label = count == 1 ? singularLabel : pluralLabel;
    // Only the message carries the number: 3 with "leads" gives the title "Delete leads?" and
    // "delete 3 leads?" in the message.
    return { QStringLiteral("Delete ") + label + QStringLiteral("?"),
        QStringLiteral("Are you sure you want to delete ") + QString::number(count) + u' ' + label
            + QStringLiteral("? This action cannot be undone.") };
}

QCoro::Task<bool> dtConfirmBulkDelete(QWidget* /*context*/, int count, QString pluralLabel, QString singularLabel)
{
    DtOverlayRoute* route = DtBulkDeleteDialog::open(count, pluralLabel, singularLabel);
    if (!route)
        co_return false;
    const std::optional<QVariant> result = co_await route->result();
    // A route that closed without a value counts as a refusal, so has_value() is tested before the
    // value is read.
    co_return result.has_value() && result->toBool();
}

DtBulkDeleteDialog::DtBulkDeleteDialog(const DtBulkDeleteTexts& texts)
    : DtConfirmDialog({ texts.title, texts.message })
{
    setObjectName(QStringLiteral("dtBulkDeleteDialog"));
}

DtOverlayRoute* DtBulkDeleteDialog::open(int count, const QString& pluralLabel, const QString& singularLabel)
{
    return DtConfirmDialog::open(new DtBulkDeleteDialog(dtBulkDeleteTexts(count, pluralLabel, singularLabel)));
}

DtBulkDeleteDialog* DtBulkDeleteDialog::of(DtOverlayRoute* route)
{
    // Gives null for a null route and also for a route that shows some other content.
    return route ? qobject_cast<DtBulkDeleteDialog*>(route->content()) : nullptr;
}
