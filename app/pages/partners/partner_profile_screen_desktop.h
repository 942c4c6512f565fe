#pragma once

// The desktop partner profile: the member profile over the partners
// controller, with the WhatsApp shortcut and the partner's leads and NDA
// in its record info. Opened through the page catalogue
// ("PartnerProfileScreenDesktop", argument the partner id).

#include "pages/shared/members/member_profile/member_profile_page.h"

class PartnersController;

class PartnerProfileScreenDesktop : public MemberProfilePage {
    Q_OBJECT
public:
    PartnerProfileScreenDesktop(PartnersController* controller, qint64 partnerId, QWidget* parent = nullptr);

    qint64 partnerId() const { return recordId(); }
};
