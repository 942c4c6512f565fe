#pragma once

// The columns and tab bodies of the desktop lead profile, built from the
// record as last loaded (lead_profile_columns.cpp, lead_profile_overview.cpp,
// lead_profile_tabs.cpp). The page rebuilds them after a reload; the parts
// that follow the activity log are refilled on their own when it changes.

#include "models/lead/lead_logs_response.h"
#include "pages/leads/profile/lead_edit_drawers.h"
#include "utils/json.h"
#include "utils/design_tokens.h"

#include <QList>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

class LeadsController;
class QVBoxLayout;
class QWidget;
struct LeadDetails;

namespace lead_profile {

inline constexpr int kSideWidth = 280;
inline constexpr tokens::Colour kBlueFrom = tokens::kBrandBlue;
inline constexpr tokens::Colour kBlueTo = tokens::kProfileNavy;

// `name` and, when not empty, the last name, trimmed.
QString displayName(const LeadDetails& lead);
// The mobile phone, else the corporate one.
QString phoneOf(const LeadDetails& lead);
// Seniority and title, the empty ones left out, joined by " · ".
QString subtitle(const LeadDetails& lead);
// The entries of `partner_assignments` that are JSON objects.
QList<json::Object> partnerObjects(const LeadDetails& lead);

// The activity log as the page shows it.
struct LogsView {
    std::optional<LeadLogsResponse> logs;
    bool loading = false;
    bool operator==(const LogsView&) const = default;
};

using OpenSection = std::function<void(lead_drawers::Section)>;

// The left column's cards: the identity card with its quick actions, then the lead status.
QWidget* buildLeftColumn(LeadsController* controller, const LeadDetails& lead);
// The right column's cards: record info, allocated to, associated company and contacts.
QWidget* buildRightColumn(const LeadDetails& lead);

// The overview: recent activity, then the seven sections with their "Edit".
// `recent` receives the layout the recent activity is filled into.
QWidget* buildOverviewBody(
    LeadsController* controller, const LeadDetails& lead, OpenSection openSection, QVBoxLayout** recent);
// Empties `into` and fills it with the first three entries (a spinner while loading).
void fillRecentActivity(QVBoxLayout* into, const LogsView& logs);

// The label above a value: a text (trimmed, "—" when empty, three lines at
// most with "Read more") or a view shown as it is.
QWidget* fieldRow(const QString& iconName, const QString& label, const QString& text);
QWidget* fieldRowWith(const QString& iconName, const QString& label, QWidget* view);
// A tinted pill with an icon.
QWidget* statusChip(const QString& label, tokens::Colour color, const QString& iconName);
// A blue underlined e-mail or phone that opens the mail program or the dialer; "—" when blank.
QWidget* emailLink(const QString& address);
QWidget* phoneLink(const QString& number);

// One partner assignment on the Allocation tab.
// The partner an assignment names (its partner, else its business, else "—").
QString partnerEntryName(const json::Object& assignment);
QWidget* partnerEntry(const json::Object& assignment, bool selectable, bool selected, std::function<void()> onTap);
// The Allocation tab: its partners, assigning and unassigning them.
QWidget* buildAllocationBody(
    LeadsController* controller, const LeadDetails& lead, QWidget* context, std::function<void()> refresh);
// Empties `into` and fills it with the whole log (a spinner while loading).
void fillLogs(QVBoxLayout* into, const LogsView& logs);

} // namespace lead_profile
