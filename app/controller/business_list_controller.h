#pragma once

// The saved business lists (`source_model=lead.BusinessRecord`) and one list
// with its members (controller/source_list_controller.h).

#include "controller/source_list_controller.h"
#include "models/business/business_list_detail.h"

class BusinessListController : public SourceListController {
    Q_OBJECT
public:
    BusinessListController();
};

class BusinessListDetailController : public SourceListDetailController<BusinessListDetail, BusinessRecord> {
    Q_OBJECT
public:
    BusinessListDetailController();
};
