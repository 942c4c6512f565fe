#pragma once

// The state of a pull-to-refresh list, owned by the screen's controller: the
// list asks for a refresh or the next page, the screen's code reports how it
// ended. Everything runs on the UI thread.

#include <QObject>

enum class RefreshStatus { idle, canRefresh, refreshing };
enum class LoadStatus { idle, canLoading, loading, failed, noMore };

class RefreshController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    RefreshStatus headerStatus() const { return m_header; }
    LoadStatus footerStatus() const { return m_footer; }

    // Starts a refresh (as a pull past the top does); ignored while one runs.
    void requestRefresh();
    // Starts loading the next page; ignored while loading or without more data.
    void requestLoading();

    // `resetFooterState` also forgets "no more data" (a refreshed list may
    // have more pages again).
    void refreshCompleted(bool resetFooterState = false);
    void refreshFailed();
    void loadComplete();
    void loadFailed();
    void loadNoData();
    void resetNoData();

    // Used by the list while the user drags: the "release to ..." states.
    void setHeaderStatus(RefreshStatus status);
    void setFooterStatus(LoadStatus status);

Q_SIGNALS:
    void headerStatusChanged(RefreshStatus status);
    void footerStatusChanged(LoadStatus status);
    void refreshRequested();
    void loadingRequested();

private:
    RefreshStatus m_header = RefreshStatus::idle;
    LoadStatus m_footer = LoadStatus::idle;
};
