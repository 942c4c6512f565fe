#pragma once

// What a compact list of held rows tells once its controller deleted the
// chosen ones: success only when none stayed chosen (a refused delete keeps
// its id chosen, and the controller has told it: "2 deleted, 1 failed"), the
// failure when nothing went and the controller said nothing.

#include <QString>

namespace held_delete {

void tell(
    bool anyDeleted, bool noneLeftChosen, const QString& controllerError, const QString& done, const QString& failed);

} // namespace held_delete
