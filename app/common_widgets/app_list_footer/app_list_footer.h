#pragma once

// The load-more footer some lists use instead of the default one: "Pull to
// load more", two placeholder rows while loading, "Load Failed! Click
// retry!" (a click retries), "Release to load more", "No more data".

#include "common_widgets/app_smart_refresh/app_smart_refresh.h"

class AppText;

class AppListFooter : public LoadFooter {
    Q_OBJECT
public:
    explicit AppListFooter(QWidget* parent = nullptr);
    void setStatus(LoadStatus status) override;
    LoadStatus status() const { return m_status; }
    QString shownText() const;
    bool showsPlaceholder() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AppText* m_text;
    QWidget* m_placeholder;
    LoadStatus m_status = LoadStatus::idle;
};
