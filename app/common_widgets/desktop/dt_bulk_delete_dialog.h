#pragma once

// The one confirmation before deleting several records at once. It names
// the kind of record in the singular for exactly one and in the plural
// otherwise (also for none), and completes with true only when the user
// pressed "Delete"; "Cancel", Escape and a tap outside give false, and so
// does a window without an overlay host (nothing is asked, nothing deleted).
// It is the kit's confirmation dialog with these texts.

#include "common_widgets/desktop/dt_confirm_dialog.h"

#include <QWidget>

#include <QCoroTask>

class DtOverlayRoute;

struct DtBulkDeleteTexts {
    QString title;
    QString message;
};

DtBulkDeleteTexts dtBulkDeleteTexts(int count, const QString& pluralLabel, const QString& singularLabel);

QCoro::Task<bool> dtConfirmBulkDelete(QWidget* context, int count, QString pluralLabel, QString singularLabel);

class DtBulkDeleteDialog : public DtConfirmDialog {
    Q_OBJECT
public:
    // Opens the dialog; the route closes with true for "Delete".
    static DtOverlayRoute* open(int count, const QString& pluralLabel, const QString& singularLabel);
    static DtBulkDeleteDialog* of(DtOverlayRoute* route);

    QWidget* deleteButton() const { return confirmButton(); }

private:
    explicit DtBulkDeleteDialog(const DtBulkDeleteTexts& texts);
};
