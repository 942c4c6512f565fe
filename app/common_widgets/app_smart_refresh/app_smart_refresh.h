#pragma once

// A scrolling list with pull-to-refresh and, when enabled, load-more: a pull
// past the top (wheel or drag) refreshes, reaching the end or pulling past it
// loads the next page. The screen reports how each ended through the
// `RefreshController`. While load-more is enabled the footer (the default one,
// or the screen's own) is shown under the list: at the end of a scroll area's
// content, so it scrolls in with the last rows, or under any other list view.

#include "core/refresh_controller.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractScrollArea;

// A footer of the list: shows the load status; may ask for a retry.
class LoadFooter : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void setStatus(LoadStatus status) = 0;

Q_SIGNALS:
    void retryRequested();
};

// The application's default footer: nothing, a spinner, "Failed to load
// more", "Release to load more" or "No more Data".
class ClassicLoadFooter : public LoadFooter {
    Q_OBJECT
public:
    explicit ClassicLoadFooter(QWidget* parent = nullptr);
    ~ClassicLoadFooter() override;
    void setStatus(LoadStatus status) override;
    QString shownText() const;
    bool isSpinning() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

class AppSmartRefresh : public QWidget {
    Q_OBJECT
public:
    AppSmartRefresh(QAbstractScrollArea* child, RefreshController* controller, bool enablePullUp,
        std::function<void()> onRefresh, std::function<void()> onLoading, LoadFooter* footer = nullptr,
        QWidget* parent = nullptr);
    ~AppSmartRefresh() override;

    void setEnablePullUp(bool enabled);
    bool isPullUpEnabled() const;
    // A band kept under the list that its rows never scroll into, so a
    // floating button over the list's corner lies over no row, the last
    // one included.
    void setEndRoom(int pixels);
    int endRoom() const;
    LoadFooter* footer() const;
    QWidget* header() const;
    QAbstractScrollArea* child() const;

    // The band under a list with a round add button (56 high, 16 from the
    // window's corner) with a small gap above it.
    static constexpr int kFloatingButtonRoom = 80;
    // The pull needed to refresh, in pixels.
    static constexpr int kTriggerDistance = 60;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
