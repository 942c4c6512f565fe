#pragma once

// The lead e-mail page (one person and the agent's mail to them) and the
// company contacts sheet, opened from the Leads and Pipeline tabs.

#include "models/vendaro_v2/vendaro_v2_records.h"

#include <QColor>
#include <QList>

#include <functional>
#include <optional>

class QWidget;

// The e-mail pill of the lead e-mail page, by exact status.
QColor vendaroLeadStatusColor(const QString& status);
// "—" for empty, else the first letter upper-cased.
QString vendaroLeadStatusLabel(const QString& status);
// The time the page shows: send date, else planned, else creation.
QDateTime vendaroLeadEmailTime(const VendaroV2Email& email);

QWidget* createVendaroV2LeadEmailScreen(const VendaroV2People& person, const std::optional<VendaroV2Email>& email);
// Pushes the lead e-mail page over the agent screen.
void openVendaroV2LeadEmail(const VendaroV2People& person, const std::optional<VendaroV2Email>& email);
// Opens the sheet of a company's people; a chosen person closes it and is
// handed to `onPick`.
void openVendaroV2CompanyContacts(
    const VendaroV2Company& company, QList<VendaroV2People> people, std::function<void(VendaroV2People)> onPick);
