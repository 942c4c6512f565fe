#pragma once

// The company card of the phone-width company lists, with its gestures, and
// the profile it opens. The lists' frame, selection bar and delete question
// are the kit's (`common_widgets/workspace/compact_list_frame.h`). Shared by
// the company tabs and the master company list.

#include "core/list_state.h"

#include <QtGlobal>

#include <functional>

class CompanyCommonList;
class QObject;
class QWidget;
struct CompanyData;

namespace compact_list {
struct Frame;
}

namespace compact_company_tabs {

// The card of a company row: tap and long press as the list decides.
CompanyCommonList* companyCard(const CompanyData& company, bool selectionMode, bool selected,
    std::function<void()> onTap, std::function<void()> onLongPress, QWidget* parent);
void openProfile(qint64 id);
// What a frame's rows show: the records drawn, in that selection.
struct DrawnCompanies {
    QList<CompanyData> records;
    bool selecting = false;
    QList<qint64> chosen;
};
// Shows the companies of `state` (held by `holder`) in the frame's rows: a
// tap opens the profile, or chooses the row while choosing; a long press
// chooses it. Rows that only grew (a next page) get cards for the new
// records only; `drawn` remembers what the cards show.
void fillCompanyRows(
    compact_list::Frame& f, QObject* holder, core::ListState<CompanyData>* state, DrawnCompanies& drawn);
// Gives the frame of a company list its parts' names ("companySearch", …).
void nameFrame(compact_list::Frame& f);

} // namespace compact_company_tabs
