#pragma once

// The library's entry point. The host creates the application object and the
// main window, then calls `appMain`; it returns once the root view is in the
// window and the first route is open.

#include <QCoroTask>
#include <QString>

class QMainWindow;

namespace kestrum {

struct StartReport {
    bool recorderRunning = false; // the recorder is set up around the application
    bool recording = false; // and really records (never, in this build)
    QString failure; // empty when every start-up step succeeded
    // Why the program refused to start (a server address it may not use);
    // then the window shows this text instead of the root view and nothing
    // is sent.
    QString refusal;
};

QCoro::Task<StartReport> appMain(QMainWindow* window);

// The root view: screen-size scaling, the route host and the overlay layer.
class MyApp;

} // namespace kestrum
