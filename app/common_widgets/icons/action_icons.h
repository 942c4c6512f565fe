#pragma once

// The one icon of each action that several pages offer, so that a page's
// "Export" never draws the arrow another page's "Import" draws: data going
// out points up, data coming in points down.

namespace action_icons {

inline constexpr char kExport[] = "upload";
inline constexpr char kImport[] = "file_download";

} // namespace action_icons
