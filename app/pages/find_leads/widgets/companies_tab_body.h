#pragma once

// The company filter form of the ICP search while no ICP is chosen: four
// sections that fold ("Company", "Location", "Similar Companies",
// "Languages & Education"), each counting the entries it holds, with chip
// fields for the lists, the company sizes picked from a sheet and the
// revenue range. Every value lives in the find-leads controller, which
// sends them with the prompt search.

#include <QWidget>

class FindLeadsController;

QWidget* createCompaniesTabBody(FindLeadsController* controller, QWidget* parent = nullptr);

// "3 filters applied", "1 filter applied"; empty for none.
QString appliedFiltersText(int count);
