#pragma once

// The saved partner lists (`source_model=lead.Partners`) and one list with
// its members (controller/source_list_controller.h).

#include "controller/source_list_controller.h"
#include "models/partners/partner_model.h"

class PartnerListController : public SourceListController {
    Q_OBJECT
public:
    PartnerListController();
};

class PartnerListDetailController : public SourceListDetailController<PartnerListDetail, PartnerRecord> {
    Q_OBJECT
public:
    PartnerListDetailController();
};
