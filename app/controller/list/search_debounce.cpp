/*
 * Holds back a typed search: a changed text is stored in the list at once and restarts the
 * single-shot timer, which fires only after a pause.
 */
#include "controller/list/search_debounce.h"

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

void searchAsTyped(core::ListStateBase& list, QTimer* debounce, const QString& text)
{
    if (text == list.searchText.peek())
        return;
    list.searchText = text;
    debounce->start();
}
