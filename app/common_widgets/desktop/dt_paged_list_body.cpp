#include "common_widgets/desktop/dt_paged_list_body.h"

#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/desktop_list_shimmer.h"

#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The loading page tells its first paint after the placeholder was asked for:
// rows that come before it is painted need no placeholder at all.
class LoadingPage : public QWidget {
public:
    LoadingPage(std::function<void()> painted, QWidget* parent)
        : QWidget(parent)
        , m_painted(std::move(painted))
    {
    }

    void awaitPaint() { m_waiting = true; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_waiting)
            return;
        m_waiting = false;
        // Built after the paint, not inside it.
        QTimer::singleShot(0, this, m_painted);
    }

private:
    std::function<void()> m_painted;
    bool m_waiting = false;
};

} // namespace

DtPagedListBody::DtPagedListBody(Loading loading, DtTableFooter::Options footer, QWidget* parent)
    : QWidget(parent)
    , m_loading(loading)
{
    setObjectName(QStringLiteral("dtPagedListBody"));
    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    m_stack = new QStackedWidget(this);
    m_loadingPage = new LoadingPage([this] { buildShimmer(); }, m_stack);
    auto* loadingColumn = box::column(m_loadingPage, { 0, 0, 0, 0 });
    if (loading == Loading::Spinner) {
        auto* bar = new QProgressBar(m_loadingPage);
        bar->setRange(0, 0);
        bar->setFixedWidth(160);
        loadingColumn->addStretch(1);
        loadingColumn->addWidget(bar, 0, Qt::AlignCenter);
        loadingColumn->addStretch(1);
    }
    m_stack->insertWidget(kLoadingPage, m_loadingPage);
    column->addWidget(m_stack, 1);
    m_footer = new DtTableFooter(std::move(footer), this);
    column->addWidget(m_footer);
}

int DtPagedListBody::addNotice(const QString& message, const QString& icon)
{
    return addPage(dtCentredNotice(message, m_stack, icon));
}

int DtPagedListBody::addPage(QWidget* page)
{
    return m_stack->addWidget(page);
}

void DtPagedListBody::showLoading(int rows)
{
    // The placeholder's rows are widgets: past what a tall screen shows they
    // only cost memory (a 500-row page kept some 60 MB of them alive).
    rows = std::min(rows, kMaxShimmerRows);
    if (m_loading == Loading::Shimmer && (!m_shimmer || m_shimmer->rowCount() != rows)) {
        delete m_shimmer;
        m_shimmer = nullptr;
        m_shimmerRows = rows;
        static_cast<LoadingPage*>(m_loadingPage)->awaitPaint();
        m_loadingPage->update();
    }
    m_stack->setCurrentIndex(kLoadingPage);
}

void DtPagedListBody::buildShimmer()
{
    if (m_shimmer || m_stack->currentIndex() != kLoadingPage) {
        // The rows came first: the next loading page painted builds it.
        if (!m_shimmer)
            static_cast<LoadingPage*>(m_loadingPage)->awaitPaint();
        return;
    }
    m_shimmer = new DtListShimmer(m_shimmerRows, true, m_loadingPage);
    m_loadingPage->layout()->addWidget(m_shimmer);
    m_shimmer->show();
}

void DtPagedListBody::showPage(int index)
{
    m_stack->setCurrentIndex(index);
}

void DtPagedListBody::showBusyOverPage(bool on)
{
    if (!on) {
        if (m_busyBar)
            m_busyBar->hide();
        return;
    }
    if (!m_busyBar) {
        // Over the stack, outside any layout: showing it moves nothing.
        m_busyBar = new QProgressBar(m_stack);
        m_busyBar->setObjectName(QStringLiteral("dtPagedListBusyBar"));
        m_busyBar->setRange(0, 0);
        m_busyBar->setTextVisible(false);
        m_busyBar->setFixedHeight(3);
    }
    m_busyBar->setGeometry(0, 0, width(), 3);
    m_busyBar->raise();
    m_busyBar->show();
}

bool DtPagedListBody::isBusyOverPage() const
{
    return m_busyBar && !m_busyBar->isHidden();
}

void DtPagedListBody::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_busyBar && !m_busyBar->isHidden())
        m_busyBar->setGeometry(0, 0, width(), 3);
}
