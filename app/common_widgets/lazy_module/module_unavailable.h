#pragma once

// What stands where a module's feature would be when the module could not be
// loaded (utils/lazy_module.h): a short grey note that says what cannot be
// shown and why, instead of an empty box.

class QWidget;

namespace module_unavailable {

// "The chart cannot be drawn: <why>" (object name "chartUnavailable").
QWidget* chart(QWidget* parent);
// "Web pages cannot be shown: <why>" (object name "webPagesUnavailable").
QWidget* webPages(QWidget* parent);

} // namespace module_unavailable
