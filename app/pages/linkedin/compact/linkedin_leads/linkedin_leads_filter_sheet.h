#pragma once

// The compact leads list's filter sheet: a working copy of the filters,
// one single-choice picker per filter ("Agent" only with agents loaded),
// "Clear All" (nothing applied yet) and "Apply", which answers the new
// filters; dismissing it answers nothing and changes nothing.

#include "controller/linkedin/linkedin_leads_controller.h"
#include "models/linkedin/linkedin_agent_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace LinkedinLeadsFilterSheet {

using Option = std::pair<QString, QString>; // label, value

// The choices of each filter, in the order offered.
const QList<Option>& sdrStatusOptions();
const QList<Option>& sourceOptions();
const QList<Option>& hotScoreOptions();
const QList<Option>& commentStatusOptions();
const QList<Option>& lastContactedOptions();
// The label of `value` among `options`; none for a value not offered.
std::optional<QString> labelOf(const QList<Option>& options, const std::optional<QString>& value);

QCoro::Task<std::optional<LeadsFilterOptions>> show(QList<LinkedinAccountModel> agents, LeadsFilterOptions current);

} // namespace LinkedinLeadsFilterSheet
