#pragma once

// A modal layer of the overlay host that closes with a result, like a
// dialog route: the content (or anything inside it) finds its route with
// `of` and closes it with a value; a tap on the barrier or Escape closes it
// without one. `result()` completes once, from the event loop, after the
// close began, so a caller never resumes inside the layer's own signals.
//
// Ownership: the route belongs to its layer and dies with it; a result task
// outlives both safely.

#include <QObject>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class OverlayLayer;
struct OverlayOptions;
class QWidget;

class DtOverlayRoute : public QObject {
    Q_OBJECT
public:
    // Pushes `content` as a layer of the window's overlay host. Without a
    // host the content is deleted and nullptr returned.
    static DtOverlayRoute* push(QWidget* content, const OverlayOptions& options);
    // The route of the layer that holds `widget`, or nullptr.
    static DtOverlayRoute* of(const QWidget* widget);
    // Closes the route holding `widget`; false when there is none.
    static bool closeOf(const QWidget* widget, std::optional<QVariant> result = std::nullopt);

    ~DtOverlayRoute() override;

    OverlayLayer* layer() const { return m_layer; }
    QWidget* content() const;
    bool isClosing() const { return m_closing; }

    // The first close wins; later ones do nothing.
    void close(std::optional<QVariant> result = std::nullopt);

    // Runs instead of the immediate close (an exit animation); it must call
    // `done` once it has finished.
    void setCloseTransition(std::function<void(std::function<void()> done)> transition);

    // The value the route closed with; nullopt when dismissed.
    QCoro::Task<std::optional<QVariant>> result() const;

Q_SIGNALS:
    void closing(const std::optional<QVariant>& result);

private:
    explicit DtOverlayRoute(OverlayLayer* layer);
    void settle(std::optional<QVariant> result);

    struct Shared;
    std::shared_ptr<Shared> m_shared;
    OverlayLayer* m_layer;
    bool m_closing = false;
    std::function<void(std::function<void()>)> m_transition;
};

// A route's result read as a T: none when the route was dismissed or closed
// with a value of another kind.
template <class T> std::optional<T> routeResultAs(const std::optional<QVariant>& result)
{
    if (!result || !result->template canConvert<T>())
        return std::nullopt;
    return result->template value<T>();
}
