#pragma once

// The agent screen's Leads tab: the discovered people or companies,
// searched, filtered by date and status, 20 more at a time.

#include <QString>

class QWidget;
class VendaroV2Controller;

// The status label of the Leads filter; a value outside the table unchanged.
QString vendaroLeadsStatusLabel(const QString& status);

QWidget* createVendaroV2LeadsTab(VendaroV2Controller* controller, QWidget* parent);
