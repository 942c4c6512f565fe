#pragma once

// What the source files of HomeController share; nothing else includes it.

#include "controller/home_controller.h"
#include "core/list_state.h"
#include "utils/query_encoder.h"

namespace home {

inline constexpr int kViewPageSize = core::kPageSize;
inline constexpr int kSearchDebounceMs = 350;
inline const QString kContactsFailure = QStringLiteral("Failed to fetch contacts");

enum class View { All, Manual, Device };
// The address, reader and failure texts of one contact view.
RecordList<ContactData>::Config contactsViewConfig(HomeContacts* h, View view);

} // namespace home
