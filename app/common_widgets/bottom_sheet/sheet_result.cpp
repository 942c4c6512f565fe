/*
 * Opens the sheet and waits on its route for the answer; without a frame or route it answers none
 * at once.
 */
#include "common_widgets/bottom_sheet/sheet_result.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"

QCoro::Task<std::optional<QVariant>> sheetResult(QWidget* content, BottomSheetOptions options)
{
    BottomSheetFrame* frame = BottomSheetFrame::open(content, std::move(options));
    DtOverlayRoute* route = frame ? frame->route() : nullptr;
    if (!route)
        co_return std::nullopt;
    co_return co_await route->result();
}
