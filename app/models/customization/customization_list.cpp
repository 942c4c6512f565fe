/*
 * Answers every question about an option list from one constant table, with a row for each list.
 * The small functions look up a row through `info` and turn one of its columns into a `QString`,
 * so a changed title or path is changed in the table alone. Lookup goes by position: the order of
 * the rows is part of the contract with the enum.
 */
#include "models/customization/customization_list.h"

#include <array>

namespace customization {

namespace {

// One row of the table. Plain character pointers to literals let the whole table be a compile-time
// constant; the texts become `QString` only when asked for.
struct ListInfo {
    CustomizationSubCategory list;
    const char* name;
    const char* title;
    const char* path;
    const char* image;
};

// In the enum's order.
constexpr std::array<ListInfo, 14> kLists { {
    { CustomizationSubCategory::callRemark, "callRemark", "Call Remark", "/contacts/call_remark/",
        "assets/svg/call_remarks.svg" },
    { CustomizationSubCategory::callStatus, "callStatus", "Call Status", "/contacts/call_status/",
        "assets/svg/call-status.svg" },
    { CustomizationSubCategory::bulkImportMappings, "bulkImportMappings", "Contact Import Mapping",
        "/contacts/contact_import_mapping/", "assets/svg/bulk_import.svg" },
    { CustomizationSubCategory::leadStage, "leadStage", "Lead Stage", "/leads/lead_stage/",
        "assets/svg/flow_chart.svg" },
    { CustomizationSubCategory::leadCallRemark, "leadCallRemark", "Lead Call Remark", "/leads/call_remark/",
        "assets/svg/call_remarks.svg" },
    { CustomizationSubCategory::leadBulkImportMappings, "leadBulkImportMappings", "Lead Import Mapping",
        "/leads/lead_import_mapping/", "assets/svg/bulk_import.svg" },
    { CustomizationSubCategory::dealStage, "dealStage", "Deal Stage", "/deals/deal_stage/",
        "assets/svg/flow_chart.svg" },
    { CustomizationSubCategory::referralSource, "referralSource", "Referral Source", "/deals/referral_source/",
        "assets/svg/refferal_source.svg" },
    { CustomizationSubCategory::dealType, "dealType", "Deal Type", "/deals/type/", "assets/svg/deal_type.svg" },
    { CustomizationSubCategory::dealPipeline, "dealPipeline", "Deal Pipeline", "/deals/pipeline/",
        "assets/svg/deal_pipeline.svg" },
    { CustomizationSubCategory::dealPriority, "dealPriority", "Deal Priority", "/deals/priority/", "" },
    { CustomizationSubCategory::taskType, "taskType", "Task Type", "/tasks/task_type/", "assets/svg/task_type.svg" },
    { CustomizationSubCategory::priority, "priority", "Task Priority", "/tasks/priority/",
        "assets/svg/deal_priority.svg" },
    { CustomizationSubCategory::status, "status", "Task Status", "/tasks/status/", "assets/svg/status.svg" },
} };

// The enum's numeric value is the row index, so the enum has to count from 0 without gaps and in
// the order of the rows. An enumerator added in the middle needs its row at the same place, or
// every later list answers with its neighbour's texts.
const ListInfo& info(CustomizationSubCategory list)
{
    return kLists[std::size_t(list)];
}

} // namespace

// The lists come in table order, which is therefore the order callers see.
QList<CustomizationSubCategory> allSubCategories()
{
    QList<CustomizationSubCategory> out;
    for (const ListInfo& l : kLists)
        out.append(l.list);
    return out;
}

QString title(CustomizationSubCategory list)
{
    return QString::fromLatin1(info(list).title);
}

// The whole title is lowered, not just its first letter: "Lead Import Mapping" gives "Define and
// manage lead import mapping".
QString description(CustomizationSubCategory list)
{
    return QStringLiteral("Define and manage ") + title(list).toLower();
}

// Each path in the table ends in a slash, so a further segment can be appended directly.
QString listPath(CustomizationSubCategory list)
{
    return QString::fromLatin1(info(list).path);
}

QString emptyImage(CustomizationSubCategory list)
{
    return QString::fromLatin1(info(list).image);
}

// Built from the `name` column, which has to be kept equal to the enumerator's spelling by hand.
QString enumName(CustomizationSubCategory list)
{
    return QStringLiteral("CustomizationSubCategory.") + QString::fromLatin1(info(list).name);
}

bool isImportMapping(CustomizationSubCategory list)
{
    return list == CustomizationSubCategory::bulkImportMappings
        || list == CustomizationSubCategory::leadBulkImportMappings;
}

// Spaces are replaced one by one and nothing is trimmed: "Call Back" gives "call-back", and two
// spaces in a row give two dashes.
QString valueOfLabel(const QString& label)
{
    QString v = label.toLower();
    v.replace(QLatin1Char(' '), QLatin1Char('-'));
    return v;
}

} // namespace customization
