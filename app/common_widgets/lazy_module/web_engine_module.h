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
};

#define KESTRUM_WEB_ENGINE_MODULE_IID "org.kestrum.WebEngineModule/1"
Q_DECLARE_INTERFACE(WebEngineModule, KESTRUM_WEB_ENGINE_MODULE_IID)
