#pragma once

// The agent screen's Dashboard tab: the date chips with the custom-range
// sheet, four key figures, the pipeline funnel and the drafting button.

#include <QString>

class QWidget;
class VendaroV2Controller;

// The funnel's share text: "—" against 0, else a / b as a whole percentage
// (halves away from zero) and "%".
QString vendaroFunnelPct(qint64 a, qint64 b);
// The funnel's change text: empty against 0, else the change of a from b in
// whole percent (halves away from zero), "+" before one that is not negative.
QString vendaroFunnelDelta(qint64 a, qint64 b);
// A funnel bar's height: count / max(counts, 1) × 120, within 20 and 120.
int vendaroFunnelBarHeight(qint64 count, qint64 largest);

QWidget* createVendaroV2DashboardTab(VendaroV2Controller* controller, QWidget* parent);
