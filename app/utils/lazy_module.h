#pragma once

// Heavy libraries (the web engine, Qt Charts, the phone-number library,
// Tesseract) are
// not linked into the program: each lives in a plug-in of its own beside
// libApp (modules/), behind an interface (the widget ones in
// common_widgets/lazy_module/, `PhoneNumbersModule` in utils/), and is loaded
// the first time something needs it. Start-up and every page that does not
// use them stay free of their cost.
//
//   if (auto* web = lazy_module::get<WebEngineModule>(lazy_module::kWebEngine))
//       web->createView(url, listener, parent);
//
// A widget taken from a module is built by the module and owned like any
// other child; the module stays loaded for the rest of the run.
//
// A module of a few hundred milliseconds to load (the web engine's libraries
// are mapped, relocated and initialised) is better awaited where the page
// can wait: `loadOffThread` does that part on a worker thread and makes the
// plug-in's root object on the window's thread once it is in.
//
//   WebEngineModule* web = co_await lazy_module::getOffThread<WebEngineModule>(lazy_module::kWebEngine);

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QCoroTask>

namespace lazy_module {

inline constexpr char kWebEngine[] = "web_engine";
inline constexpr char kCharts[] = "charts";
inline constexpr char kPhoneNumbers[] = "phone_numbers";
inline constexpr char kOcr[] = "ocr";

// The root object of the plug-in `name` (the file libkestrum_<name>.so in
// the program's module folders, utils/app_paths.h), loaded on first use;
// nullptr, with one warning, when it cannot be loaded.
QObject* load(const char* name);

// Why `name` could not be loaded (for the place its feature would be);
// empty while it is loaded or not yet tried.
QString failure(const char* name);

template <class Interface> Interface* get(const char* name)
{
    return qobject_cast<Interface*>(load(name));
}

// The same root object, the library loaded on a worker thread while the
// window's thread goes on; at once when the module is loaded (or refused)
// already. Callers meanwhile share the one loading; a `load` meanwhile waits
// for it to end.
QCoro::Task<QObject*> loadOffThread(const char* name);

template <class Interface> QCoro::Task<Interface*> getOffThread(const char* name)
{
    QObject* root = co_await loadOffThread(name);
    co_return qobject_cast<Interface*>(root);
}

// Whether `name` has been loaded in this process (for checks).
bool isLoaded(const char* name);
// Whether its library was loaded by a thread other than the window's (for checks).
bool loadedOffThread(const char* name);
// Whether the platform was asked on a worker whether workers may make
// graphics contexts, before the web engine loaded there (for checks).
bool graphicsDriverAskedOffThread();
// Whether the graphics driver found before the web engine loaded draws on the
// processor (or there is none): the web engine's views are then drawn by Qt
// Quick's software renderer (the module's `drawInSoftware`, called before its
// first view), with a hardware driver through the driver as before.
bool webPagesDrawnInSoftware();
// Whether a driver's renderer name (GL_RENDERER) is one of Mesa's that draw
// on the processor: llvmpipe, softpipe, swrast.
bool namesASoftwareDriver(const QByteArray& renderer);

// For checks of what a page does without a module: while set, `name` reads
// as not loadable, for the reason `why`; `available` again lets it load.
void setUnavailable(const char* name, const QString& why);
void setAvailable(const char* name);

} // namespace lazy_module
