#include "controller/list/search_debounce.h"

#include "core/lifetime.h"
#include "core/list_state.h"
#include "core/observable.h"

#include <QTimer>

QTimer* searchDebounce(QObject* owner, const QString& name, int ms)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setSingleShot(true);
    timer->setInterval(ms);
    return timer;
}

void searchAsTyped(core::Rx<QString>& query, core::ListStateBase& list, QTimer* debounce, core::Lifetime& lifetime)
{
    query.changes(lifetime, [&list, debounce](const QString& text) {
        list.searchText = text;
        debounce->start();
    });
}
