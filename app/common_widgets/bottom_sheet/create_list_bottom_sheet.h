#pragma once

// Creates a saved list without leaving the screen that wants one: a name
// (required) and a description, sent through the home controller. Completes
// with true when a list was created, with nothing when the sheet was closed
// otherwise ("Close", a tap outside); never with false. After a refusal the
// sheet stays open with what was typed.

#include <QString>

#include <QCoroTask>

#include <optional>

class CreateListBottomSheet {
public:
    static QCoro::Task<std::optional<bool>> show(QString sourceModelName = QStringLiteral("lead.Contact"));
};
