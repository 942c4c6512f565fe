#pragma once

// Creates a saved list without leaving the screen that wants one: a name
// (required) and a description, handed to `create` (the caller's request:
// trimmed description, trimmed name, source model name; true when the server
// created the list). Completes
// with true when a list was created, with nothing when the sheet was closed
// otherwise ("Close", a tap outside); never with false. After a refusal the
// sheet stays open with what was typed.

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class CreateListBottomSheet {
public:
    using Create = std::function<QCoro::Task<bool>(QString description, QString name, QString sourceModelName)>;

    static QCoro::Task<std::optional<bool>> show(
        Create create, QString sourceModelName = QStringLiteral("lead.Contact"));
};
