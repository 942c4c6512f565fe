#pragma once

// The pause a typed search waits for before it asks the server: a
// single-shot timer of `owner`, named `name` (tests find it by its name),
// that fires `ms` after its last start. The owner connects its timeout.

class QObject;
class QString;
class QTimer;

QTimer* searchDebounce(QObject* owner, const QString& name, int ms);
