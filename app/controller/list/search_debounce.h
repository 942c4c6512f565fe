#pragma once

// The pause a typed search waits for before it asks the server: a
// single-shot timer of `owner`, named `name` (tests find it by its name),
// that fires `ms` after its last start. The owner connects its timeout.

class QObject;
class QString;
class QTimer;

namespace core {
class ListStateBase;
} // namespace core

QTimer* searchDebounce(QObject* owner, const QString& name, int ms);

// A search typed into `list`: a new text becomes the list's own search text
// at once (the one the list's address is built from) and starts `debounce`
// again, whose timeout the owner connects to the list's first page. The same
// text again changes nothing.
void searchAsTyped(core::ListStateBase& list, QTimer* debounce, const QString& text);
