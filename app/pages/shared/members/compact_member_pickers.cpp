/*
 * Runs two pickers as coroutines, one for a saved list and one for business records, and toasts
 * how an action ended. Neither picker does the work itself: the ids chosen go to a callback the
 * caller supplied, and the picker gets an empty outcome back. The list picker may be shown several
 * times in one call, since creating a list closes it and starts another round with a new one.
 */
#include "pages/shared/members/compact_member_pickers.h"

#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/business_controller.h"
#include "core/service_locator.h"
#include "models/lead/lead_list.h"
#include "pages/shared/members/business_picker.h"
#include "pages/shared/members/compact_source_list_screen.h"
#include "utils/toast.h"

#include <QCoreApplication>

#include <memory>

namespace compact_member {

bool tell(bool ok, const QString& done, const QString& failed, const QString& serverError)
{
    if (ok)
        customSnackBar(done, ToastType::success);
    else
        customSnackBar(serverError.isEmpty() ? failed : serverError, ToastType::failed);
    return ok;
}

QCoro::Task<> pickListToAddTo(AddToList setup, QPointer<QObject> owner)
{
    for (;;) {
        // A new flag each round, so a list created in an earlier round can't reopen the picker
        // again. It is shared because the create callback may run after this round's locals are
        // gone.
        auto reopen = std::make_shared<bool>(false);
        UnifiedPickerOptions<LeadList> o;
        o.searchHint = QStringLiteral("Search lists...");
        o.customActionText = QStringLiteral("Add List");
        o.onCustomAction = [reopen, lists = setup.lists] {
            // The picker is the top layer while its own button is pressed.
            QPointer<OverlayLayer> picker = OverlayHost::instance() ? OverlayHost::instance()->topLayer() : nullptr;
            // The application is the context, so the answer doesn't depend on the picker living
            // on; a picker already destroyed leaves the guarded pointer null.
            QCoro::connect(CompactSourceListScreen::createFromSheet(lists), QCoreApplication::instance(),
                [reopen, picker](bool created) {
                    if (!created)
                        return;
                    *reopen = true;
                    if (picker)
                        picker->close();
                });
        };
        // Made before it is awaited: the compiler destroys a temporary of a co_await expression
        // twice, and these callbacks hold guards.
        QCoro::Task<> shown = UnifiedPickerBottomSheet::show<LeadList>(
            [noun = setup.countNoun](const LeadList& l) {
                // A list with 0 records shows its bare name, without a count in brackets.
                return l.recordCount >= 1 ? l.name + QStringLiteral(" (") + QString::number(l.recordCount)
                        + QStringLiteral(" ") + noun + QStringLiteral(")")
                                          : l.name;
            },
            [fetch = setup.fetchLists](qint64 page, QString search) -> QCoro::Task<PickerPage<LeadList>> {
                PickerPage<LeadList> out;
                const json::Array rows = co_await fetch(int(page), std::move(search));
                // Entries that aren't objects are left out, since there is nothing to build a list
                // from.
                for (const json::Value& row : rows)
                    if (row.is_object())
                        out.rows.append(LeadList::fromJson(row.get_object()));
                co_return out;
            },
            [](const LeadList& l) { return l.id; }, false,
            [add = setup.add](QList<qint64> ids) -> QCoro::Task<PickerOutcome> {
                if (!ids.isEmpty())
                    co_await add(ids.first());
                // Empty whatever `add` did, because `add` tells its own outcome.
                co_return std::nullopt;
            },
            QStringLiteral("Add to List"), std::move(o));
        co_await std::move(shown);
        // Closing the picker without creating a list leaves the flag false and ends the loop, as
        // does the end of `owner`.
        if (!*reopen || !owner)
            co_return;
    }
}

QCoro::Task<> pickBusinessToAssign(std::function<QCoro::Task<>(QList<qint64> businessIds)> assign)
{
    business_picker::Setup setup;
    setup.title = QStringLiteral("Bulk Assign to Business");
    setup.multi = true;
    // Confirming with nothing chosen doesn't call `assign`.
    setup.onConfirm = [assign](QList<qint64> ids) -> QCoro::Task<PickerOutcome> {
        if (!ids.isEmpty())
            co_await assign(std::move(ids));
        co_return std::nullopt;
    };
    // Made before it is awaited, as the picker's own task is (see business_picker.cpp).
    QCoro::Task<> shown = business_picker::show(core::findOrPut<BusinessController>(), std::move(setup));
    co_await std::move(shown);
}

} // namespace compact_member
