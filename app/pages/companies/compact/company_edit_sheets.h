#pragma once

// The phone-width edit sheets of a company's details, figures and links. Each saves
// one partial PUT of the company and, after a success, closes and runs
// `onSaved` (the profile reloads the record). A field the user emptied is
// sent as "" so that the stored value goes too.

#include <QString>

#include <functional>
#include <optional>

class QWidget;
struct CompanyDetailsModel;

class CompanyDetailsBottomSheet {
public:
    static QWidget* show(const CompanyDetailsModel& company, std::function<void()> onSaved);
    // A phone of the sheet: empty passes; else "Please select country code"
    // without a dial code, "Please enter a valid 10-digit phone number"
    // unless its digits are exactly ten. A stored phone left as it opened is
    // not held to it: it goes back as it came.
    static std::optional<QString> phoneRule(const QString& text, const std::optional<QString>& dialCode);
};

class CompanyFinancialInfoBottomSheet {
public:
    static QWidget* show(const CompanyDetailsModel& company, std::function<void()> onSaved);
};

class CompanySocialMediaBottomSheet {
public:
    static QWidget* show(const CompanyDetailsModel& company, std::function<void()> onSaved);
    // The stored link as edited: trimmed, without a lower-case scheme.
    static QString editableLink(const QString& stored);
    // The link as sent: "" for blank, unchanged with a scheme, else "https://" in front.
    static QString completedLink(const QString& typed);
    // Empty passes; else "https://" at the start or a ".": "Please enter a valid URL".
    static std::optional<QString> validateLink(const QString& text);
};
