#pragma once

#include <QWidget>

class OverlayHost;
class QStackedWidget;

namespace kestrum {

// The application root. It keeps the screen-size scaling in step with the
// window, hosts the route pages and opens the first route.
class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(QWidget* parent = nullptr);
    ~MyApp() override;

    QStackedWidget* routeHost() const { return m_routes; }
    OverlayHost* overlay() const { return m_overlay; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QStackedWidget* m_routes = nullptr;
    OverlayHost* m_overlay = nullptr;
};

} // namespace kestrum
