#pragma once

// The company card of the phone-width company lists, with its gestures, and
// the profile it opens. The lists' frame, selection bar and delete question
// are the kit's (`common_widgets/workspace/compact_list_frame.h`). Shared by
// the company tabs and the master company list.

#include <QtGlobal>

#include <functional>

class CompanyCommonList;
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
// Gives the frame of a company list its parts' names ("companySearch", …).
void nameFrame(compact_list::Frame& f);

} // namespace compact_company_tabs
