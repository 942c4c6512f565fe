#pragma once

// The library's entry point. The host creates the application object and the
// main window, then calls `appMain`; it returns once the root view is in the
// window and the first route is open.

#include <QCoroTask>

class QMainWindow;

namespace kestrum {

struct StartReport {
    bool recorderRunning = false;
    QString failure; // empty when every start-up step succeeded
};

QCoro::Task<StartReport> appMain(QMainWindow* window);

// The root view: screen-size scaling, the route host and the overlay layer.
class MyApp;

} // namespace kestrum
