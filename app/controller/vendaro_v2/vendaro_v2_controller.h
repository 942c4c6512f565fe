#pragma once

// The second-version outreach agent's controller, registered by the agent's
// binding while its screen is open. Other features hand it contacts to
// import.

#include "core/controller.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class VendaroV2Controller : public core::Controller {
    Q_OBJECT
public:
    // POST {"contacts": [...]} to the agent's import; the reply object on 200
    // or 201 (its `errors` list and `people` count), nothing otherwise. A
    // successful import calls `loadAllData`.
    QCoro::Task<std::optional<json::Object>> importContacts(QList<json::Object> contacts);

    // Reloads what the agent's screens show. Those screens are not in this
    // build, so there is nothing to reload yet; it says so in the log.
    void loadAllData();
};
