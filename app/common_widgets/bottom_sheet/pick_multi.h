#pragma once

// A multi-select sheet bound to an observable text of comma-joined choices.

#include <QString>
#include <QStringList>

#include <QCoroTask>

namespace core {
template <class T> class Rx;
}

// Opens the multi-select sheet over `options` with the comma-joined
// selection of `target` and, when confirmed, stores the chosen texts joined
// with ","; a dismissed sheet leaves it unchanged. Safe when `target` dies
// while the sheet is open.
QCoro::Task<> pickMulti(QString title, QStringList options, core::Rx<QString>& target);
