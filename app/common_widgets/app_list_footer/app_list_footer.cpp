/*
 * Shows how a list's further loading stands, as either a line of text or a placeholder.
 * setStatus() alone switches between the two, and the constructor calls it once so that just one
 * is shown from the start. A left click in the failed state emits retryRequested() but leaves the
 * status as it is; whoever handles the signal has to set the next one.
 */
#include "common_widgets/app_list_footer/app_list_footer.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/footer_two_line_shimmer.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int kMinHeight = 60;
}

AppListFooter::AppListFooter(QWidget* parent)
    : LoadFooter(parent)
{
    // 60 high; the two placeholder rows of the loading state need more and get it.
    setMinimumHeight(kMinHeight);
    // The fixed vertical policy ties the height to the size hint, which differs between text and
    // placeholder.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const int pad = int(std::round(ScreenUtil::h(16)));
    auto* column = box::column(this, { 0, pad, 0, pad });
    m_text = new AppText(
        QString(), AppTextStyle::text14StyleW400().withColor(tokens::color(tokens::kSecondaryGrey)), this);
    m_text->setAlignment(Qt::AlignCenter);
    m_placeholder = new FooterTwoLineShimmer(this);
    // Shown one at a time, so the footer is as tall as what it shows.
    column->addWidget(m_text);
    column->addWidget(m_placeholder);
    setStatus(LoadStatus::idle);
}

// The loading case returns early with the placeholder shown; the other cases set their text and
// share the steps after the switch.
void AppListFooter::setStatus(LoadStatus status)
{
    m_status = status;
    setCursor(status == LoadStatus::failed ? Qt::PointingHandCursor : Qt::ArrowCursor);
    switch (status) {
    case LoadStatus::idle:
        m_text->setText(QStringLiteral("Pull to load more"));
        break;
    case LoadStatus::loading:
        m_text->hide();
        m_placeholder->show();
        // Tells the parent layout that the size hint has changed.
        updateGeometry();
        return;
    case LoadStatus::failed:
        m_text->setText(QStringLiteral("Load Failed! Click retry!"));
        break;
    case LoadStatus::canLoading:
        m_text->setText(QStringLiteral("Release to load more"));
        break;
    case LoadStatus::noMore:
        m_text->setText(QStringLiteral("No more data"));
        break;
    }
    m_placeholder->hide();
    m_text->show();
    updateGeometry();
}

// The label keeps its previous text while loading, so a hidden label is reported as empty.
QString AppListFooter::shownText() const
{
    return m_text->isHidden() ? QString() : m_text->text();
}

bool AppListFooter::showsPlaceholder() const
{
    return !m_placeholder->isHidden();
}

// The base class gets the event in every state, after any retry signal.
void AppListFooter::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_status == LoadStatus::failed)
        Q_EMIT retryRequested();
    LoadFooter::mouseReleaseEvent(event);
}
