#include "core/refresh_controller.h"

void RefreshController::setHeaderStatus(RefreshStatus status)
{
    if (m_header == status)
        return;
    m_header = status;
    Q_EMIT headerStatusChanged(status);
}

void RefreshController::setFooterStatus(LoadStatus status)
{
    if (m_footer == status)
        return;
    m_footer = status;
    Q_EMIT footerStatusChanged(status);
}

void RefreshController::requestRefresh()
{
    if (m_header == RefreshStatus::refreshing)
        return;
    setHeaderStatus(RefreshStatus::refreshing);
    Q_EMIT refreshRequested();
}

void RefreshController::requestLoading()
{
    if (m_footer == LoadStatus::loading || m_footer == LoadStatus::noMore)
        return;
    setFooterStatus(LoadStatus::loading);
    Q_EMIT loadingRequested();
}

void RefreshController::refreshCompleted(bool resetFooterState)
{
    setHeaderStatus(RefreshStatus::idle);
    if (resetFooterState)
        setFooterStatus(LoadStatus::idle);
}

void RefreshController::refreshFailed()
{
    setHeaderStatus(RefreshStatus::idle);
}

void RefreshController::loadComplete()
{
    setFooterStatus(LoadStatus::idle);
}

void RefreshController::loadFailed()
{
    setFooterStatus(LoadStatus::failed);
}

void RefreshController::loadNoData()
{
    setFooterStatus(LoadStatus::noMore);
}

void RefreshController::resetNoData()
{
    if (m_footer == LoadStatus::noMore)
        setFooterStatus(LoadStatus::idle);
}
