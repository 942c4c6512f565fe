#pragma once

// The company profile's three edit drawers: details, financial information
// and social media. Each fills from the record the profile holds, saves its
// group with one PUT of the company, and on success closes, runs `onSaved`
// once (the profile's reload) and tells the user.
//
// What they send: a phone with the dial code its field shows (a stored
// number left as it was goes back as stored); an emptied funding or link
// field as "" so the stored value is cleared. The company's name, website
// and annual revenue are not offered here.

#include "utils/json.h"

#include <QString>

#include <functional>

class QWidget;
struct CompanyDetailsModel;

using CompanyDrawerSaved = std::function<void()>;

void showCompanyDetailsEditDrawer(const CompanyDetailsModel& company, QWidget* context, CompanyDrawerSaved onSaved);
void showCompanyFinancialInfoEditDrawer(
    const CompanyDetailsModel& company, QWidget* context, CompanyDrawerSaved onSaved);
void showCompanySocialMediaEditDrawer(const CompanyDetailsModel& company, QWidget* context, CompanyDrawerSaved onSaved);

namespace company_drawers {
// Empty passes; else lower-cased "https://…" or anything with a ".".
bool isValidUrl(const QString& text);
} // namespace company_drawers
