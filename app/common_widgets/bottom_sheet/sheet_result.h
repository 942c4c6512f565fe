#pragma once

// What a bottom sheet was closed with, for the sheets that answer a value.

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"

#include <QCoroTask>
#include <QVariant>

#include <optional>

// Opens `content` (taken over) as a sheet and answers the value it was
// dismissed with; none when no sheet could open or it closed without one.
QCoro::Task<std::optional<QVariant>> sheetResult(QWidget* content, BottomSheetOptions options = {});
