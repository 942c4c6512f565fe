#pragma once

// The Google accounts the user has linked and may send from, fetched by a
// service instance of its own (the sender form's, not the agent's): an
// empty list on any failure; the accounts of the answer that could not be
// read are left out and counted.

#include "models/vendaro_v2/vendaro_v2_records.h"

#include <QCoroTask>
#include <QList>

QCoro::Task<VendaroRows<VendaroV2GmailAccount>> loadVendaroV2GmailAccounts();
