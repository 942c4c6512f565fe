#pragma once

// The embedded web view, from the web-engine plug-in (utils/lazy_module.h).

#include <QString>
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
    // main frame. No script bridge is ever attached.
    struct Watch {
        std::function<bool(const QUrl&)> mayNavigate;
        std::function<void(const QUrl&)> addressChanged;
    };
    virtual QWidget* createWatchedView(const QUrl& url, LoadListener listener, Watch watch, QWidget* parent) = 0;
};

#define KESTRUM_WEB_ENGINE_MODULE_IID "org.kestrum.WebEngineModule/2"
Q_DECLARE_INTERFACE(WebEngineModule, KESTRUM_WEB_ENGINE_MODULE_IID)
