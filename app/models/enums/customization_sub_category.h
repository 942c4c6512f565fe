#pragma once

// The user-editable option lists and the sections of the customization
// home, in their fixed order (the position is the enum index).

enum class CustomizationSubCategory {
    callRemark,
    callStatus,
    bulkImportMappings,
    leadStage,
    leadCallRemark,
    leadBulkImportMappings,
    dealStage,
    referralSource,
    dealType,
    dealPipeline,
    dealPriority,
    taskType,
    priority,
    status,
};

enum class CustomizationCategory { contacts, leads, deals, tasks };
