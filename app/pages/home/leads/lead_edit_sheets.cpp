/*
 * Gives the seven lead edit sheets an opener that ignores both the lead and the callback and
 * returns null, so no widget is made and the callback does not run. Callers have to test the
 * result before they use it as a widget.
 */
#include "pages/home/leads/lead_edit_sheets.h"

#include "models/lead/lead_details.h"

// The sheets are not built yet: each opener shows nothing.

QWidget* LeadBasicInfoBottomSheet::show(const LeadDetails&, std::function<void()>)
{
    return nullptr;
}
QWidget* LeadProfessionalDetailsBottomSheet::show(const LeadDetails&, std::function<void()>)
{
    return nullptr;
}
QWidget* LeadSocialMediaBottomSheet::show(const LeadDetails&, std::function<void()>)
{
    return nullptr;
}
QWidget* LeadEngagementBottomSheet::show(const LeadDetails&, std::function<void()>)
{
    return nullptr;
}
QWidget* LeadFinancialInfoBottomSheet::show(const LeadDetails&, std::function<void()>)
{
    return nullptr;
}
QWidget* LeadTechnologiesBottomSheet::show(const LeadDetails&, std::function<void()>)
{
    return nullptr;
}
QWidget* LeadRetailInfoBottomSheet::show(const LeadDetails&, std::function<void()>)
{
    return nullptr;
}
