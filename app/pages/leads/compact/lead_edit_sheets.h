#pragma once

#include <functional>

class QWidget;
struct LeadDetails;

// The compact lead overview's section editors. Each opens as a bottom sheet
// filled from the lead, saves its section with one PUT of the lead and calls
// `onSaved` once after a successful save. `show` returns the sheet (null
// when no overlay host is up).

class LeadBasicInfoBottomSheet {
public:
    static QWidget* show(const LeadDetails& lead, std::function<void()> onSaved);
};

class LeadProfessionalDetailsBottomSheet {
public:
    static QWidget* show(const LeadDetails& lead, std::function<void()> onSaved);
};

class LeadSocialMediaBottomSheet {
public:
    static QWidget* show(const LeadDetails& lead, std::function<void()> onSaved);
};

class LeadEngagementBottomSheet {
public:
    static QWidget* show(const LeadDetails& lead, std::function<void()> onSaved);
};

class LeadFinancialInfoBottomSheet {
public:
    static QWidget* show(const LeadDetails& lead, std::function<void()> onSaved);
};

class LeadTechnologiesBottomSheet {
public:
    static QWidget* show(const LeadDetails& lead, std::function<void()> onSaved);
};

class LeadRetailInfoBottomSheet {
public:
    static QWidget* show(const LeadDetails& lead, std::function<void()> onSaved);
};
