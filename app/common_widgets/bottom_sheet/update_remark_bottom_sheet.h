#pragma once

// A small sheet for writing or changing one free-text remark. It knows
// nothing of what the remark belongs to: "Save" hands the text, untrimmed,
// to `onSave` (not awaited) and closes; "Cancel" and a tap outside close
// without calling anything.

#include <QString>

#include <functional>
#include <optional>

class UpdateRemarkBottomSheet {
public:
    // Opens the sheet and returns at once.
    static void show(std::optional<QString> initialRemark, std::function<void(const QString&)> onSave);
    // "Update Remark" for a remark with text, else "Add Remark".
    static QString titleFor(const std::optional<QString>& initialRemark);
};
