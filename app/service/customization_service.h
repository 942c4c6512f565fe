#pragma once

// The option lists' two calls: one list read whole, and one list replaced
// whole (an option missing from the body is removed from the server).

#include "common_model/dropdown_option_model.h"
#include "models/enums/customization_sub_category.h"
#include "service/service_result.h"

#include <QCoroTask>
#include <QList>

class CustomizationService {
public:
    // The options in the server's order. A status other than 200, no answer
    // or a body that is no list of options fails with the reason.
    QCoro::Task<Result<QList<DropdownOptionModel>>> fetchSubCategoryData(CustomizationSubCategory list) const;
    // True on 200 or 201; otherwise the error text to show.
    QCoro::Task<Result<bool>> updateSubCategoryData(
        CustomizationSubCategory list, QList<DropdownOptionModel> options) const;
};
