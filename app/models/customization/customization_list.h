#pragma once

// What each of the fourteen option lists is called, where the server keeps
// it (the same path reads it and, with "bulk-sync/" appended, replaces it)
// and the picture of its empty state.

#include "models/enums/customization_sub_category.h"

#include <QList>
#include <QString>

namespace customization {

QList<CustomizationSubCategory> allSubCategories();
QString title(CustomizationSubCategory list); // "Call Remark"
QString description(CustomizationSubCategory list); // "Define and manage call remark"
QString listPath(CustomizationSubCategory list); // "/contacts/call_remark/"
QString emptyImage(CustomizationSubCategory list); // "assets/svg/call_remarks.svg"; empty for the deal priorities
QString enumName(CustomizationSubCategory list); // "CustomizationSubCategory.callRemark"
bool isImportMapping(CustomizationSubCategory list);

// The value of a new option: its label in lower case with every space as "-".
QString valueOfLabel(const QString& label);

} // namespace customization
