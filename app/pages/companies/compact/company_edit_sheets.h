#pragma once

// The phone-width edit sheets of a company's figures and links. Each saves
// one partial PUT of the company and, after a success, closes and runs
// `onSaved` (the profile reloads the record). A field the user emptied is
// sent as "" so that the stored value goes too.

#include <QString>

#include <functional>
#include <optional>

class QWidget;
struct CompanyDetailsModel;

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
