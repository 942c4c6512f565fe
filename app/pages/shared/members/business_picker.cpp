/*
 * Fits the business records to the shared picker sheet: it supplies row names, ids and page
 * loading, and passes the caller's callbacks through. The task completes when the sheet's own task
 * does.
 */
#include "pages/shared/members/business_picker.h"

#include "controller/business_controller.h"

namespace business_picker {

QCoro::Task<> show(QPointer<BusinessController> b, Setup setup)
{
    UnifiedPickerOptions<Business> o;
    o.searchHint = QStringLiteral("Search business...");
    o.initialSelectedIds = std::move(setup.initialSelectedIds);
    o.onConfirmItems = std::move(setup.onConfirmItems);
    // Copied out so the page loader captures a plain flag and not `setup`, whose members are moved
    // away below.
    const bool heldFirstPage = setup.heldFirstPage;
    // Made before it is awaited: the compiler destroys a temporary of a co_await expression
    // twice, and these callbacks hold guards.
    QCoro::Task<> shown = UnifiedPickerBottomSheet::show<Business>(
        [](const Business& r) { return r.businessName.isEmpty() ? QStringLiteral("Unknown") : r.businessName; },
        [b, heldFirstPage](qint64 page, QString search) -> QCoro::Task<PickerPage<Business>> {
            PickerPage<Business> out;
            // With the controller gone, the sheet gets an empty page.
            if (!b)
                co_return out;
            // A later page, a search text or an empty held list goes to the fetch instead.
            if (heldFirstPage && page == 1 && search.isEmpty() && !b->businesses.peek().isEmpty()) {
                out.rows = b->businesses.peek();
                co_return out;
            }
            co_return PickerPage<Business>::of(co_await b->fetchBusinessPage(int(page), std::move(search)));
        },
        [](const Business& r) { return r.id; }, setup.multi, std::move(setup.onConfirm), std::move(setup.title),
        std::move(o));
    co_await std::move(shown);
}

} // namespace business_picker
