#pragma once

// The embedded web view, from the web-engine plug-in (utils/lazy_module.h).

#include <QString>
#include <QVariant>
#include <QtPlugin>

#include <functional>

class QUrl;
class QWidget;

class WebEngineModule {
public:
    enum class Load { started, finished, failed };
    using LoadListener = std::function<void(Load, const QString& error)>;

    virtual ~WebEngineModule() = default;

    // A web view in an off-the-record profile of its own (nothing kept on
    // disk), without local-file access or plug-ins, that follows only web
    // links. It opens `url` unless that is empty and tells `listener` when
    // each load starts and ends.
    virtual QWidget* createView(const QUrl& url, LoadListener listener, QWidget* parent) = 0;

    // The same view, where `mayNavigate` decides every navigation (a refused
    // one is not loaded) and `addressChanged` hears each new address of the
    // main frame; `pageNotFound` hears that the server had no such page
    // (it answered a main-frame load with 404), after that load ended. No
    // script bridge is ever attached.
    struct Watch {
        std::function<bool(const QUrl&)> mayNavigate;
        std::function<void(const QUrl&)> addressChanged;
        std::function<void()> pageNotFound;
    };
    virtual QWidget* createWatchedView(const QUrl& url, LoadListener listener, Watch watch, QWidget* parent) = 0;

    // Whether the engine runs: its browser context, threads and helper
    // processes, which the first view's profile starts.
    virtual bool engineStarted() const = 0;
    // Starts the engine without a view (the profile it makes is the next
    // view's), so that a page can make its first view in a later step: the
    // one call of the engine that takes long. Nothing once it runs.
    virtual void startEngine() = 0;
    // Whether the views are drawn by Qt Quick's software renderer rather than
    // through the graphics driver: chosen by the loader where the driver
    // draws on the processor anyway (lazy_module::webPagesDrawnInSoftware).
    virtual bool drawsInSoftware() const = 0;

    // Opens `url` in a view made here (through its navigation rule).
    virtual void load(QWidget* view, const QUrl& url) = 0;
    // Runs `script` in the main frame of a view made here, in the page's own
    // world and without any bridge object, and hands its result (as the
    // engine converts it: numbers, texts, booleans, lists, maps) to `done`;
    // an invalid value when the script threw or the view went first. `done`
    // runs later, on the window's thread, never inside this call.
    virtual void runScript(QWidget* view, const QString& script, std::function<void(const QVariant&)> done) = 0;
};

#define KESTRUM_WEB_ENGINE_MODULE_IID "org.kestrum.WebEngineModule/6"
Q_DECLARE_INTERFACE(WebEngineModule, KESTRUM_WEB_ENGINE_MODULE_IID)
