// The web-engine plug-in: Qt WebEngine is loaded with it, when the first web
// page opens, never at start-up.

#include "common_widgets/lazy_module/web_engine_module.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Chromium's sandbox refuses to start for root, and the engine then ends the
// whole program. There the pages run without it, said once in the log; where
// the sandbox can run it stays on.
//
// Without the sandbox the engine needs no zygote, the helper it forks its
// sandboxed page processes from. Starting one holds the window's thread:
// the program is forked for it and waited on until it has started (about
// 50 ms, longer the more memory the program holds). Without it, each page
// process is launched from the engine's own launcher thread.
void chooseHowTheEngineStarts()
{
    static bool decided = false;
    if (decided)
        return;
    decided = true;
#ifdef Q_OS_UNIX
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    bool sandboxed = !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") && !flags.contains("--no-sandbox");
    if (sandboxed && ::geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qWarning("The program runs as root: web pages open without the browser sandbox.");
        sandboxed = false;
    }
    if (!sandboxed && !flags.contains("--no-zygote")) {
        flags.append(flags.isEmpty() ? "--no-zygote" : " --no-zygote");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
#endif
}

// Web pages may follow links on the web, never into local files or other schemes.
class SafePage : public QWebEnginePage {
public:
    SafePage(QWebEngineProfile* profile, QObject* parent, std::function<bool(const QUrl&)> mayNavigate)
        : QWebEnginePage(profile, parent)
        , m_mayNavigate(std::move(mayNavigate))
    {
    }
    // A page being deleted answers the scripts still on their way with an
    // empty result, while the widgets that asked are half destroyed: those
    // answers are dropped.
    ~SafePage() override { *m_alive = false; }

    std::shared_ptr<const bool> alive() const { return m_alive; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        if (m_mayNavigate)
            return m_mayNavigate(url);
        const QString scheme = url.scheme().toLower();
        return scheme == u"https" || scheme == u"http" || scheme == u"about" || scheme == u"data";
    }

private:
    std::function<bool(const QUrl&)> m_mayNavigate;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The first profile made in the process starts the engine: its browser
// context, its threads and its helper processes.
bool g_engineStarted = false;

// An off-the-record profile (nothing is kept on disk), for one view.
QWebEngineProfile* newProfile(QObject* parent)
{
    chooseHowTheEngineStarts();
    g_engineStarted = true;
    return new QWebEngineProfile(parent);
}

class SafeWebView : public QWidget {
public:
    SafeWebView(const QUrl& url, WebEngineModule::LoadListener listener, WebEngineModule::Watch watch,
        QWebEngineProfile* profile, QWidget* parent)
        : QWidget(parent)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        // The view (and with it the page) is a child before the profile, so
        // it is deleted first: a profile must outlive its pages.
        auto* view = new QWebEngineView(this);
        // The view's own profile: the one made ahead (startEngine) or a new one.
        if (profile)
            profile->setParent(this);
        else
            profile = newProfile(this);
        auto* page = new SafePage(profile, view, std::move(watch.mayNavigate));
        view->setPage(page);
        auto* settings = page->settings();
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        column->addWidget(view);
        if (listener || watch.pageNotFound)
            connect(page, &QWebEnginePage::loadingChanged, this,
                [listener = std::move(listener), notFound = std::move(watch.pageNotFound)](
                    const QWebEngineLoadingInfo& info) {
                    switch (info.status()) {
                    case QWebEngineLoadingInfo::LoadStartedStatus:
                        if (listener)
                            listener(WebEngineModule::Load::started, QString());
                        return;
                    case QWebEngineLoadingInfo::LoadFailedStatus:
                        if (listener)
                            listener(WebEngineModule::Load::failed, info.errorString());
                        break;
                    default:
                        if (listener)
                            listener(WebEngineModule::Load::finished, QString());
                        break;
                    }
                    // The engine tells an answer's status in the HTTP domain, a success's too.
                    if (notFound && info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
                        && info.errorCode() == 404)
                        notFound();
                });
        if (watch.addressChanged)
            connect(page, &QWebEnginePage::urlChanged, this,
                [changed = std::move(watch.addressChanged)](const QUrl& address) { changed(address); });
        m_page = page;
        if (!url.isEmpty())
            page->load(url);
    }

    QWebEnginePage* page() const { return m_page; }

private:
    QPointer<QWebEnginePage> m_page;
};

} // namespace

class WebEnginePlugin : public QObject, public WebEngineModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KESTRUM_WEB_ENGINE_MODULE_IID)
    Q_INTERFACES(WebEngineModule)

public:
    QWidget* createView(const QUrl& url, LoadListener listener, QWidget* parent) override
    {
        return new SafeWebView(url, std::move(listener), {}, takeProfile(), parent);
    }
    QWidget* createWatchedView(const QUrl& url, LoadListener listener, Watch watch, QWidget* parent) override
    {
        return new SafeWebView(url, std::move(listener), std::move(watch), takeProfile(), parent);
    }
    bool engineStarted() const override { return g_engineStarted; }
    // (The software renderer is a scene graph backend of its own: the
    // graphics API Qt Quick reports stays that of its hardware renderer.)
    bool drawsInSoftware() const override { return QQuickWindow::sceneGraphBackend() == u"software"; }
    // Asked by the loader (utils/lazy_module.cpp) as the plug-in is made,
    // where the graphics driver draws on the processor (or there is none):
    // Qt Quick, which draws the views, then renders them itself. It must be
    // chosen before its first window, so on the window's thread, before any
    // view of this plug-in.
    Q_INVOKABLE void drawInSoftware()
    {
        if (!drawsInSoftware())
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    void startEngine() override
    {
        if (!g_engineStarted)
            m_nextProfile = newProfile(this);
    }
    void load(QWidget* view, const QUrl& url) override
    {
        if (auto* web = dynamic_cast<SafeWebView*>(view); web && web->page())
            web->page()->load(url);
    }
    void runScript(QWidget* view, const QString& script, std::function<void(const QVariant&)> done) override
    {
        auto* web = dynamic_cast<SafeWebView*>(view);
        QWebEnginePage* page = web ? web->page() : nullptr;
        if (!page) {
            if (done)
                QMetaObject::invokeMethod(
                    this, [done = std::move(done)] { done(QVariant()); }, Qt::QueuedConnection);
            return;
        }
        // The page's own world: the embedded player's objects are reachable,
        // and nothing of the program is exposed to the page.
        std::shared_ptr<const bool> alive;
        if (auto* safe = dynamic_cast<SafePage*>(page))
            alive = safe->alive();
        page->runJavaScript(
            script, QWebEngineScript::MainWorld, [done = std::move(done), alive](const QVariant& result) {
                if (done && (!alive || *alive))
                    done(result);
            });
    }

private:
    // The profile that started the engine, for the next view.
    QWebEngineProfile* takeProfile()
    {
        QWebEngineProfile* profile = m_nextProfile;
        m_nextProfile = nullptr;
        return profile;
    }

    QPointer<QWebEngineProfile> m_nextProfile;
};

#include "web_engine_plugin.moc"
