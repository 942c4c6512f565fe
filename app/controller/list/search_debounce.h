#pragma once

// The pause a typed search waits for before it asks the server: a
// single-shot timer of `owner`, named `name` (tests find it by its name),
// that fires `ms` after its last start. The owner connects its timeout.

class QObject;
class QString;
class QTimer;

namespace core {
template <class T> class Rx;
class ListStateBase;
class Lifetime;
} // namespace core

QTimer* searchDebounce(QObject* owner, const QString& name, int ms);

// Each change of `query`, while `lifetime` lasts, becomes `list`'s search
// text and starts `debounce` again, whose timeout loads the first page.
void searchAsTyped(core::Rx<QString>& query, core::ListStateBase& list, QTimer* debounce, core::Lifetime& lifetime);
