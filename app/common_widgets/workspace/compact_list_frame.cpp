/*
 * Builds a scrolling list page from optional parts and keeps them in step with a list state. build
 * comes first, because the other parts go into the column it makes; the add calls stack their
 * parts from top to bottom in the order they are made. watch turns changes of the state into
 * queued runs of sync, changedIds tells whether the rows need drawing again, and showState shows
 * or hides whichever parts exist. askDelete stands apart and asks for confirmation in a dialog
 * that follows the selection.
 */
#include "common_widgets/workspace/compact_list_frame.h"

#include "common_widgets/app_list_footer/app_list_footer.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "core/lifetime.h"
#include "core/text_editing_controller.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace compact_list {

SelectionBar::SelectionBar(bool withAddToList, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("compactSelectionBar"));
    dtFillBackground(this, Qt::white);
    auto* v = box::column(this, { 16, 8, 16, 8 }, 8);
    auto* row = new QHBoxLayout;
    count = profile::label(QString(), 14, 600, tokens::kTextOnSurface);
    count->setObjectName(QStringLiteral("selectionCount"));
    // The count takes the spare width, which pushes both buttons to the right edge.
    row->addWidget(count, 1);
    deleteButton = new QPushButton(QStringLiteral("Delete"), this);
    deleteButton->setObjectName(QStringLiteral("selectionDelete"));
    deleteButton->setFlat(true);
    deleteButton->setCursor(Qt::PointingHandCursor);
    row->addWidget(deleteButton);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("selectionCancel"));
    cancelButton->setFlat(true);
    cancelButton->setCursor(Qt::PointingHandCursor);
    QPalette grey = cancelButton->palette();
    grey.setColor(QPalette::ButtonText, QColor::fromRgba(tokens::kSecondaryGrey));
    cancelButton->setPalette(grey);
    row->addWidget(cancelButton);
    v->addLayout(row);
    // The bar may have no such button, so setCount tests the pointer before using it.
    if (withAddToList) {
        addToList = new QPushButton(QStringLiteral("+  Add To List"), this);
        addToList->setObjectName(QStringLiteral("selectionAddToList"));
        addToList->setCursor(Qt::PointingHandCursor);
        addToList->setMinimumHeight(40);
        v->addWidget(addToList);
    }
}

void SelectionBar::setTexts(Texts texts)
{
    // Only stored: the labels change at the next setCount, so the texts are to be set before it.
    m_texts = std::move(texts);
}

void SelectionBar::setCount(qsizetype n)
{
    // Each text falls back on its own when its function is not set: 3 gives "3 Selected" and
    // "Delete (3)", 0 gives "0 Selected" and a plain, disabled "Delete".
    count->setText(m_texts.count ? m_texts.count(n) : QString::number(n) + QStringLiteral(" Selected"));
    if (m_texts.deleteLabel)
        deleteButton->setText(m_texts.deleteLabel(n));
    else
        deleteButton->setText(
            n >= 1 ? QStringLiteral("Delete (") + QString::number(n) + u')' : QStringLiteral("Delete"));
    deleteButton->setEnabled(n >= 1);
    QPalette red = deleteButton->palette();
    // setColor without a group sets the colour for the disabled state too, so the grey has to be
    // chosen here.
    red.setColor(QPalette::ButtonText, QColor::fromRgba(n >= 1 ? tokens::kDangerRed : tokens::kDisabledGrey));
    deleteButton->setPalette(red);
    if (addToList) {
        addToList->setEnabled(n >= 1);
        // The style sheet has no rule for the disabled state, so the whole sheet is swapped when
        // the count is set.
        addToList->setStyleSheet(n >= 1
                ? QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; }")
                      .arg(tokens::css(tokens::kBrandBlue))
                : QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px; }")
                      .arg(tokens::css(tokens::kPanelBorder), tokens::css(tokens::kNeutralGrey)));
    }
}

void Frame::build(QWidget* q, std::function<void()> onRefresh, std::function<void()> onLoading)
{
    // queue() later ties its delayed call to this widget.
    owner = q;
    auto* outer = box::column(q, { 0, 0, 0, 0 }, 0);
    auto* scroll = clearScroll(nullptr, QStringLiteral("compactListScroll"));
    // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
    column = new QWidget;
    column->setObjectName(QStringLiteral("compactListColumn"));
    layout = box::column(column, { 0, 0, 0, 0 }, 0);
    scroll->setWidget(column);
    smart
        = new AppSmartRefresh(scroll, &refresh, true, std::move(onRefresh), std::move(onLoading), new AppListFooter, q);
    outer->addWidget(smart, 1);
}

SelectionBar* Frame::addSelectionBar(bool withAddToList, core::ListStateBase* state)
{
    selection = new SelectionBar(withAddToList, column);
    layout->addWidget(selection);
    // Without a state, Cancel is left for the caller to connect. With one, the connection lasts as
    // long as the bar, so the state must outlive the bar.
    if (state)
        QObject::connect(
            selection->cancelButton, &QPushButton::clicked, selection, [state] { state->clearSelection(); });
    return selection;
}

// Returns a small set of pointers; the widgets belong to the box and the box to the parent, so the
// struct can be copied or dropped freely. The box starts hidden until show() gives it an error.
FailureLine FailureLine::make(QWidget* parent, std::function<void()> onRetry)
{
    FailureLine line;
    line.box = new QWidget(parent);
    line.box->setObjectName(QStringLiteral("compactListError"));
    auto* v = box::column(line.box, { 24, 32, 24, 32 }, 12);
    QLabel* picture = profile::icon(QStringLiteral("cloud_off"), 40, tokens::kNeutralGrey, line.box);
    picture->setObjectName(QStringLiteral("compactListErrorIcon"));
    v->addWidget(picture, 0, Qt::AlignHCenter);
    line.text = profile::label(QString(), 14, 500, tokens::kSecondaryGrey, line.box);
    line.text->setObjectName(QStringLiteral("compactListErrorText"));
    // An error may hold angle brackets; as plain text they are shown as they are and not read as
    // markup.
    line.text->setTextFormat(Qt::PlainText);
    line.text->setWordWrap(true);
    line.text->setAlignment(Qt::AlignHCenter);
    v->addWidget(line.text);
    line.retry = new QPushButton(QStringLiteral("Retry"), line.box);
    line.retry->setObjectName(QStringLiteral("compactListRetry"));
    line.retry->setCursor(Qt::PointingHandCursor);
    line.retry->setMinimumSize(120, 40);
    // The brand's filled button, as every compact call to action.
    line.retry->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                       " padding: 8px 24px; font-size: 14px; font-weight: 600; }"
                       "QPushButton:pressed { background: %2; }")
            .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kBrandBlueDeep)));
    v->addWidget(line.retry, 0, Qt::AlignHCenter);
    // An empty onRetry is allowed: the button then does nothing.
    QObject::connect(line.retry, &QPushButton::clicked, line.box, [onRetry = std::move(onRetry)] {
        if (onRetry)
            onRetry();
    });
    line.box->hide();
    return line;
}

QWidget* FailureLine::page(const QString& error, std::function<void()> onRetry, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("compactFailureState"));
    auto* v = box::column(page, { 0, 0, 0, 0 }, 0);
    const FailureLine line = make(page, std::move(onRetry));
    // The spare height is shared 1 to 2, so the message sits above the middle: of 300 spare
    // pixels, 100 go above and 200 below.
    v->addStretch(1);
    v->addWidget(line.box);
    v->addStretch(2);
    // With an empty error the box stays hidden and the page is blank.
    line.show(error, false);
    return page;
}

void FailureLine::show(const QString& error, bool loading) const
{
    text->setText(error);
    // Hidden while loading, so a retry takes the old error away until its own result is known.
    box->setVisible(!loading && !error.isEmpty());
}

QWidget* Frame::addFailure(std::function<void()> onRetry)
{
    const FailureLine line = FailureLine::make(column, std::move(onRetry));
    // The three pointers are kept so that showState can put a FailureLine together again from
    // them.
    failure = line.box;
    failureText = line.text;
    retry = line.retry;
    layout->addWidget(failure);
    return failure;
}

CommonListCountSortWidget* Frame::addCount(std::function<QString()> total, const QString& noun)
{
    // The total is passed as a function, and showState has the line rebuilt to bring its text up
    // to date.
    count = new CommonListCountSortWidget(std::move(total), noun, false, false, column);
    count->setContentsMargins(16, 4, 16, 4);
    layout->addWidget(count);
    return count;
}

void Frame::addRows()
{
    rows = new QWidget(column);
    rows->setObjectName(QStringLiteral("compactListRows"));
    rowsLayout = box::column(rows, { 16, 4, 16, 12 }, 8);
    layout->addWidget(rows);
    // The stretch takes the spare height, so a few rows stay at the top. A part added to the
    // column after this would land at the bottom.
    layout->addStretch(1);
}

// True means the rows must be drawn again, and the new key is stored in the same call: asking
// twice with the same values gives true, then false. So ask once for each drawing, and draw when
// told to.
bool Frame::changedIds(const QList<qint64>& ids, bool selecting, const QList<qint64>& chosen)
{
    // Ids 4 and 7 with 7 chosen in selection mode begin the key with "s,4 ,7*", so a change of
    // order, mode or choice gives another key. drawnVersion at its end does the same when the ids
    // stay equal.
    QString key = selecting ? QStringLiteral("s") : QStringLiteral("n");
    for (qint64 id : ids)
        key += u',' + QString::number(id) + (chosen.contains(id) ? u'*' : u' ');
    // Record contents may change under the same ids (a refresh): compare them too.
    key += QString::number(qHash(ids)) + u'#' + QString::number(drawnVersion);
    if (key == drawnKey)
        return false;
    drawnKey = key;
    return true;
}

void Frame::clearRows()
{
    while (QLayoutItem* item = rowsLayout->takeAt(0)) {
        if (item->widget()) {
            // deleteLater waits for the event loop, so the old row is hidden now or it would show
            // beside the new ones. The delay also lets a row's own click handler lead here without
            // the row being destroyed under it.
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        // takeAt hands over the item, which does not own its widget; the two are released
        // separately.
        delete item;
    }
}

void Frame::queue()
{
    // sync is tested when the call runs, not when it is queued, so it may be set in between.
    queueOnce(queued, owner, [this] {
        if (sync)
            sync();
    });
}

// The callbacks hold `this`, so the Frame must stay at the same address for as long as `lifetime`
// keeps them connected.
void Frame::watch(const core::ListStateBase& state, core::Lifetime& lifetime)
{
    core::detail::connectChanges(*state.rowsNotifier(), lifetime, [this] {
        // Changed rows are marked first, so that the queued sync draws them even when their ids
        // are the same.
        invalidateRows();
        queue();
    });
    // These do not mark the rows as changed. Selection changes are still drawn, because the mode
    // and the chosen ids are part of the key in changedIds.
    for (const core::RxNotifier* n : { state.total.notifier(), state.isLoading.notifier(), state.hasMore.notifier(),
             state.error.notifier(), state.unreadable.notifier(), state.notShown.notifier(),
             state.selectionMode.notifier(), state.selectedIds.notifier() })
        core::detail::connectChanges(*n, lifetime, [this] { queue(); });
}

void Frame::showState(const core::ListStateBase& state)
{
    const bool selecting = state.selectionMode.peek();
    const bool loading = state.isLoading.peek();
    const bool any = state.rowCount() > 0;
    // Records of the answers that could not be read are told as a failure
    // is, never passed over (nor shown as an empty list).
    const QString error = !state.error.peek().isEmpty() ? state.error.peek() : state.rowsNotice();
    if (selection) {
        selection->setVisible(selecting);
        selection->setCount(state.selectedIds.peek().size());
    }
    // The placeholder is for a load with nothing to show yet; a refresh keeps its rows in view.
    if (shimmer)
        shimmer->setVisible(loading && !any);
    // With unreadable records the list is not truly empty, so the empty picture gives way to the
    // failure text.
    if (empty)
        empty->setVisible(state.showsEmpty() && state.unreadable.peek() == 0);
    if (failure)
        FailureLine { failure, failureText, retry }.show(error, loading);
    if (count) {
        // Hidden during a load, when the total may be about to change.
        count->setVisible(any && !loading);
        count->countLine()->rebuild();
    }
    // A list that shows no rows (its first page failed, or is on its way)
    // has nothing to load more of.
    if (smart)
        smart->setEnablePullUp(state.hasMore.peek() && any);
}

InlineSearchBar* Frame::makeSearch(
    TextEditingController* controller, std::function<void(const QString&)> onChanged, std::function<void()> onFilter)
{
    InlineSearchBar::Options o;
    o.controller = controller;
    o.onChanged = std::move(onChanged);
    // Read before the next line moves onFilter away; after the move it could no longer be relied
    // on to tell whether a filter was given.
    o.showFilter = bool(onFilter);
    o.onFilterTap = std::move(onFilter);
    o.filterIconPath = QStringLiteral(":/assets/svg/filter.svg");
    // Given the column as parent but put in no layout: the caller chooses its place.
    auto* bar = new InlineSearchBar(o, column);
    bar->setObjectName(QStringLiteral("compactListSearch"));
    bar->setContentsMargins(16, 12, 16, 4);
    return bar;
}

EmptyStateWidget* Frame::makeEmpty(const QString& imagePath, const QString& title, const QString& description,
    const QString& button, std::function<void()> onButton)
{
    EmptyStateWidget::Options o;
    o.imagePath = imagePath;
    o.description = description;
    o.buttonText = button;
    o.onButtonPressed = std::move(onButton);
    o.isPrimaryBtnShow = true;
    o.isSecondaryBtnShow = false;
    // Neither laid out nor stored in `empty` here; showState switches it only once the caller has
    // set that pointer.
    auto* e = new EmptyStateWidget(title, o, column);
    e->setObjectName(QStringLiteral("compactListEmpty"));
    e->setMinimumHeight(420);
    return e;
}

QCoro::Task<bool> askDelete(const QString& title, const core::RxList<qint64>* selection, QString (*text)(qsizetype))
{
    auto* dialog = new DtConfirmDialog({ title, text(selection->peek().size()), QStringLiteral("Delete") });
    dialog->setObjectName(QStringLiteral("compactDeleteDialog"));
    QPointer<DtConfirmDialog> guard(dialog);
    // The message follows the selection while the dialog is open, so its count is that of the
    // moment the user answers. The subscription ends with the dialog; `selection` itself must
    // outlive the wait.
    selection->changes(core::lifetimeOf(dialog), [guard, text](const QList<qint64>& ids) {
        if (guard)
            guard->setMessage(text(ids.size()));
    });
    DtOverlayRoute* route = DtConfirmDialog::open(dialog);
    // No route means the question was never put, which counts as a no.
    if (!route)
        co_return false;
    const std::optional<QVariant> result = co_await route->result();
    // Closing without a value is a no as well; only a result that reads as true confirms the
    // deletion.
    co_return result && result->toBool();
}

} // namespace compact_list
