#pragma once

// The routes of the feature screens (contacts, companies, leads, deals,
// teams, partners, business records, templates, campaigns, tasks, invites,
// meetings, imports, the agents, workflows, invoices, lead finding, the
// brain and the shared add-leads screens), in the order they follow the
// sign-in routes of the table. A screen or binding still to come is named in
// the pending lists (pages/shell/pending_screens.h).

#include "core/navigator.h"

#include <QList>

QList<core::RouteDefinition> featureRoutes();
