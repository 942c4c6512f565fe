#pragma once

// The three columns of the desktop company profile and the texts they
// share. Each is built from the record as last loaded; the page rebuilds
// them after a reload. `onEdit` is null on a master profile, which offers
// no edits.

#include "utils/json.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
struct CompanyDetailsModel;

namespace company_profile {

using EditAction = std::function<void(int section)>; // 0 details, 1 financial, 2 social

// "river" RI, "x" X, "blue river labs" BR, blank "?".
QString initials(const QString& name);
// One of six colours, the same for a name on every run.
QColor avatarColor(const QString& name);
// "Mar 5, 2025, 14:07" in local time; "" without a date.
QString formatDateTime(const std::optional<QDateTime>& at);
// The first e-mail of `emails`, else a corporate phone holding an "@", else "".
QString primaryEmail(const CompanyDetailsModel& c);
// `emails` as a text, else its first entry, else the first contact's e-mail.
QString meetingEmail(const CompanyDetailsModel& c);
// `company_phone` when not blank, else `corporate_phone`.
QString quickActionPhone(const CompanyDetailsModel& c);
// A JSON value as text: a number as its decimal text, null as "".
QString valueText(const json::Value& v);

QWidget* buildLeftSidebar(const CompanyDetailsModel& c, const QString& logoUrl, QWidget* context);
QWidget* buildRightSidebar(const CompanyDetailsModel& c);
QWidget* buildOverviewBody(const CompanyDetailsModel& c, EditAction onEdit);
QWidget* buildAssociatedContactsBody(const CompanyDetailsModel& c);
QWidget* buildNotesBody();
QWidget* buildMeetingBody(const CompanyDetailsModel& c);

} // namespace company_profile
