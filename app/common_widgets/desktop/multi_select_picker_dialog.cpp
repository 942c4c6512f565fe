/*
 * Runs a modal picker: a searchable, paged list of check rows whose ticked items are returned by
 * "Done". Opening pushes the dialog on an overlay route and starts the first load; the awaiting
 * caller gets no value if it ends another way. A new search loads from page 1, scrolling to the
 * end loads the next page, and an accepted answer updates the items, then the rows, then the
 * visible state. Ticked items are kept apart from loaded ones, so a search does not lose them.
 */
#include "common_widgets/desktop/multi_select_picker_dialog.h"
#include "utils/shown_text.h"

#include "common_widgets/app_text_field/bare_input.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/desktop/dt_load_failure.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/filter_field_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_end/scroll_end.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kMultiSelectPickerDialogRowHeight = 40;

// One choice: a compact check box and the label; the whole row toggles.
class PickRow : public QWidget {
public:
    // A row does not flip its own check: the callback changes the dialog's selection, and
    // refreshChecks then sets the new state.
    PickRow(QString label, std::function<void()> onToggle, QWidget* parent)
        : QWidget(parent)
        , m_label(std::move(label))
        , m_onToggle(std::move(onToggle))
    {
        setObjectName(QStringLiteral("pickRow"));
        setFixedHeight(kMultiSelectPickerDialogRowHeight);
        setCursor(Qt::PointingHandCursor);
        setMouseTracking(true);
    }

    void setChecked(bool checked)
    {
        // refreshChecks calls this on every row after each toggle; only rows that changed repaint.
        if (checked == m_checked)
            return;
        m_checked = checked;
        update();
    }
    bool isChecked() const { return m_checked; }
    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (m_hover)
            p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
        const QRectF box(20, (height() - 16) / 2.0, 16, 16);
        if (m_checked) {
            dt::paintBox(p, box, 3, dt::c(tokens::kBrandBlue), Qt::transparent);
            icons::paint(p, box.adjusted(1, 1, -1, -1), QStringLiteral("check"), Qt::white);
        } else {
            dt::paintBox(p, box, 3, Qt::white, dt::c(tokens::kSecondaryGrey), 1.5);
        }
        const QFont f = dt::font(13);
        p.setFont(f);
        p.setPen(dt::c(tokens::kTextOnSurface));
        // The check box ends at 36, so the label starts 12 px after it and stops 20 px short of
        // the right edge.
        const QRect text = rect().adjusted(48, 0, -20, 0);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
            shown_text::elided(QFontMetrics(f), m_label, Qt::ElideRight, text.width()));
    }
    void enterEvent(QEnterEvent*) override
    {
        m_hover = true;
        update();
    }
    void leaveEvent(QEvent*) override
    {
        m_hover = false;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A press that slides off the row before the release does not toggle it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onToggle)
            m_onToggle();
    }

private:
    QString m_label;
    std::function<void()> m_onToggle;
    bool m_checked = false;
    bool m_hover = false;
};

} // namespace

// The dialog's state and widgets. items is what the list shows, selected is what "Done" returns,
// and page is the next page to ask for, not the last one received. rowWidgets runs parallel to
// items: row i stands for item i.
struct MultiSelectPickerDialog::Private {
    Options o;
    QList<PickItem> items;
    QList<PickItem> selected;
    int page = 1;
    bool isLoading = false;
    bool hasMore = true;
    QString search;
    // Set once the route starts closing; from then on no load starts and a late answer is dropped.
    bool closed = false;

    QLineEdit* searchField = nullptr;
    QStackedWidget* stack = nullptr;
    QWidget* centreSpinner = nullptr;
    QLabel* emptyLabel = nullptr;
    QString error; // of the last page, until the next load
    DtLoadFailure failedPage; // in the list's place
    DtLoadFailure failedMore; // under the rows kept
    QScrollArea* area = nullptr;
    QWidget* rowsHost = nullptr;
    QVBoxLayout* rows = nullptr;
    QWidget* loadingRow = nullptr;
    QList<PickRow*> rowWidgets;
    QLabel* count = nullptr;
    CustomTextButton* cancel = nullptr;
    DtPrimaryButton* done = nullptr;
    DtIconButton* close = nullptr;

    static bool contains(const QList<PickItem>& list, const QString& id)
    {
        return std::any_of(list.begin(), list.end(), [&id](const PickItem& i) { return i.id == id; });
    }
};

namespace {

// Awaits one page and hands it to finish if the dialog still exists. The arguments are taken by
// value because the coroutine's frame must keep them across the wait.
QCoro::Task<> runFetch(QPointer<MultiSelectPickerDialog> self, MultiSelectPickerDialog::FetchPage fetchPage, int page,
    QString search, std::function<void(PickerPage<PickItem>)> finish)
{
    PickerPage<PickItem> results;
    try {
        // Without a loader the result stays an empty page without an error.
        if (fetchPage)
            results = co_await fetchPage(page, search);
    } catch (...) {
        // A loader that threw ends the load and keeps the list.
        results = PickerPage<PickItem>::failed(QStringLiteral("Failed to load the options"));
    }
    if (self)
        finish(std::move(results));
}

} // namespace

// Builds the widgets and lists the initial choice; loading waits for open.
MultiSelectPickerDialog::MultiSelectPickerDialog(Options options)
    : d(std::make_unique<Private>())
{
    d->o = std::move(options);
    setObjectName(QStringLiteral("multiSelectPickerDialog"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);

    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);

    // Header: the title and a close cross.
    auto* header = box::row(nullptr, { 20, 12, 10, 8 });
    header->addWidget(dt::label(d->o.title, 15, 700, tokens::kTextOnSurface, this), 1);
    QPointer<MultiSelectPickerDialog> self(this);
    // Closes the route without a value, which show reports as no choice.
    auto dismiss = [self] {
        if (self)
            DtOverlayRoute::closeOf(self);
    };
    d->close = new DtIconButton(QStringLiteral("close"), 20, dt::c(tokens::kSecondaryGrey), dismiss, this);
    d->close->setObjectName(QStringLiteral("pickerClose"));
    header->addWidget(d->close);
    column->addLayout(header);

    // The search field, bordered like the filter fields.
    d->searchField = bareInput(QString(), dt::font(13), dt::c(tokens::kTextOnSurface));
    d->searchField->setPlaceholderText(QStringLiteral("Search…"));
    d->searchField->setFixedHeight(filter_style::kFieldHeight - 2);
    // A copy, so the search icon does not reach the other filter fields.
    InputDecoration deco = filterInputDecoration();
    deco.prefixIcon = QStringLiteral("search");
    auto* decorated = new InputDecorator(d->searchField, deco, this);
    auto* searchRow = box::row(nullptr, { 20, 0, 20, 12 });
    searchRow->addWidget(decorated);
    column->addLayout(searchRow);
    column->addWidget(dt::horizontalDivider(this));

    // The list area and its two empty states.
    d->stack = new QStackedWidget(this);
    auto* spinnerPage = new QWidget;
    auto* spinnerLayout = new QVBoxLayout(spinnerPage);
    d->centreSpinner = new CircularProgress(28, dt::c(tokens::kBrandBlue), spinnerPage);
    spinnerLayout->addWidget(d->centreSpinner, 0, Qt::AlignCenter);
    // The spinner page must be added first and the empty label second: showState selects them by
    // index 0 and 1.
    d->stack->addWidget(spinnerPage);

    d->emptyLabel = dt::label(QStringLiteral("No options"), 13, 400, tokens::kSecondaryGrey);
    d->emptyLabel->setAlignment(Qt::AlignCenter);
    d->stack->addWidget(d->emptyLabel);
    // Serves both failure boxes. With nothing listed it starts over at page 1; with rows kept it
    // asks for the same page again, as a failure does not advance page.
    const auto again = [self] {
        if (self)
            self->fetch(self->d->items.isEmpty());
    };
    d->failedPage = DtLoadFailure::make(nullptr, DtLoadFailure::Kind::Page, again);
    d->stack->addWidget(d->failedPage.box);

    d->area = new QScrollArea;
    d->area->setFrameShape(QFrame::NoFrame);
    d->area->setWidgetResizable(true);
    d->area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dt::styleScrollBars(d->area);
    d->rowsHost = new QWidget;
    dtFillBackground(d->rowsHost, Qt::white);
    d->rows = box::column(d->rowsHost, { 0, 4, 0, 4 }, 0);
    d->loadingRow = new QWidget(d->rowsHost);
    d->loadingRow->setFixedHeight(kMultiSelectPickerDialogRowHeight);
    auto* loadingLayout = new QHBoxLayout(d->loadingRow);
    loadingLayout->addWidget(new CircularProgress(18, dt::c(tokens::kBrandBlue), d->loadingRow), 0, Qt::AlignCenter);
    d->rows->addWidget(d->loadingRow);
    d->failedMore = DtLoadFailure::make(d->rowsHost, DtLoadFailure::Kind::Band, again);
    d->failedMore.box->hide();
    d->rows->addWidget(d->failedMore.box);
    // Takes the spare height, so a short list stays at the top.
    d->rows->addStretch(1);
    d->area->setWidget(d->rowsHost);
    d->stack->addWidget(d->area);
    column->addWidget(d->stack, 1);
    column->addWidget(dt::horizontalDivider(this));

    // Footer: the count, "Cancel" and "Done".
    auto* footer = box::row(nullptr, { 20, 10, 16, 12 }, 8);
    d->count = dt::label(QString(), 12, 400, tokens::kSecondaryGrey, this);
    d->count->setObjectName(QStringLiteral("pickerCount"));
    footer->addWidget(d->count, 1);
    d->cancel = new CustomTextButton(QStringLiteral("Cancel"), dismiss, this);
    footer->addWidget(d->cancel);
    d->done = new DtPrimaryButton(
        QString(), QStringLiteral("Done"),
        [self] {
            if (self)
                DtOverlayRoute::closeOf(self, QVariant::fromValue(self->d->selected));
        },
        36, this);
    footer->addWidget(d->done);
    column->addLayout(footer);

    // While a load runs, this fetch returns at once; the running load's answer then finds the
    // changed text and starts a new one.
    connect(d->searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        d->search = text;
        fetch(true);
    });
    // Emitted for user scrolling and not by setValue, so adding rows does not itself ask for a
    // page. Qt emits it before value() is updated, when sliderPosition() already has the new
    // place.
    connect(d->area->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { onScroll(); });

    // Shown until the first page arrives, so the current choice can be seen and changed at once.
    d->items = d->o.initialSelected;
    d->selected = d->o.initialSelected;
    rebuildRows();
}

MultiSelectPickerDialog::~MultiSelectPickerDialog()
{
    d->closed = true;
}

DtOverlayRoute* MultiSelectPickerDialog::open(Options options)
{
    auto* dialog = new MultiSelectPickerDialog(std::move(options));
    OverlayOptions o;
    o.barrierOpacity = 0.54;
    DtOverlayRoute* route = DtOverlayRoute::push(dialog, o);
    if (!route)
        return nullptr;
    QPointer<MultiSelectPickerDialog> guard(dialog);
    // The widget may outlive the start of closing, so its existence alone does not tell whether an
    // answer is still wanted.
    connect(route, &DtOverlayRoute::closing, dialog, [guard] {
        if (guard)
            guard->d->closed = true;
    });
    dialog->d->searchField->setFocus();
    dialog->fetch(true);
    return route;
}

// An absent result means the route did not open or closed without a value. An empty list means
// "Done" with nothing ticked, so callers must keep the two apart.
QCoro::Task<std::optional<QList<PickItem>>> MultiSelectPickerDialog::show(Options options)
{
    DtOverlayRoute* route = open(std::move(options));
    if (!route)
        co_return std::nullopt;
    const std::optional<QVariant> result = co_await route->result();
    if (!result)
        co_return std::nullopt;
    co_return result->value<QList<PickItem>>();
}

// Null for a null route or one whose content is another kind of widget.
MultiSelectPickerDialog* MultiSelectPickerDialog::of(DtOverlayRoute* route)
{
    return route ? qobject_cast<MultiSelectPickerDialog*>(route->content()) : nullptr;
}

// Loads one page: with reset, page 1, which replaces the list; otherwise the next page, which is
// appended. Only one load runs at a time, and a call made meanwhile is ignored.
void MultiSelectPickerDialog::fetch(bool reset)
{
    if (d->isLoading || d->closed)
        return;
    d->isLoading = true;
    d->error.clear();
    if (reset) {
        d->page = 1;
        d->hasMore = true;
    }
    showState();
    // The text this load is for, compared with the live text when the answer arrives.
    const QString search = d->search;
    QPointer<MultiSelectPickerDialog> self(this);
    // The returned task is not kept: a QCoro task starts at once and runs on without its handle.
    // runFetch checks self just before calling the lambda.
    runFetch(self, d->o.fetchPage, d->page, search, [self, search, reset](PickerPage<PickItem> page) {
        Private* d = self->d.get();
        if (d->closed)
            return;
        d->isLoading = false;
        // A failure counts only for the current text; one for an older text falls through to the
        // reload below.
        if (page.error && search == d->search) {
            d->error = *page.error;
            self->showState();
            return;
        }
        const QList<PickItem>* results = &page.rows;
        if (search != d->search) {
            // Typed over while it ran: this answer is for an older text.
            self->showState();
            // Relies on isLoading having been cleared above, or the call would return at once.
            if (self)
                self->fetch(true);
            return;
        }
        // Counted before duplicates are dropped, since whether more pages follow depends on the
        // size of the page received.
        const int received = int(results->size());
        if (reset) {
            QList<PickItem> next;
            // Ticked items missing from the page go first, so they can be unticked under any
            // search. With B and X ticked, a page of A, B, C gives X, A, B, C.
            for (const PickItem& s : std::as_const(d->selected))
                if (!Private::contains(*results, s.id))
                    next << s;
            next.append(*results);
            d->items = std::move(next);
            self->rebuildRows();
        } else {
            // Rows are made only from the old end on: with 22 items and a page of 20 that repeats
            // 2 of them, indexes 22 to 39 are new.
            const int from = int(d->items.size());
            for (const PickItem& r : std::as_const(*results))
                if (!Private::contains(d->items, r.id))
                    d->items << r;
            self->appendRows(from);
        }
        d->hasMore = PickerPage<PickItem>::promisesMore(received);
        // Advanced only after an accepted answer.
        d->page += 1;
        self->showState();
    });
}

void MultiSelectPickerDialog::onScroll()
{
    // After a failure scrolling does not ask again; a retry or a new search has to clear the error
    // first.
    if (scroll_end::atEnd(d->area->verticalScrollBar()) && !d->isLoading && d->hasMore && d->error.isEmpty())
        fetch(false);
}

void MultiSelectPickerDialog::toggle(const PickItem& item)
{
    // Matched by id, because the ticked item and the listed one may come from different loads. A
    // new tick goes to the end, so the result keeps the order of ticking.
    const auto it
        = std::find_if(d->selected.begin(), d->selected.end(), [&item](const PickItem& s) { return s.id == item.id; });
    if (it == d->selected.end())
        d->selected.append(item);
    else
        d->selected.erase(it);
    refreshChecks();
}

bool MultiSelectPickerDialog::isSelected(const PickItem& item) const
{
    return Private::contains(d->selected, item.id);
}

void MultiSelectPickerDialog::rebuildRows()
{
    for (PickRow* r : std::as_const(d->rowWidgets))
        r->deleteLater();
    // Cleared before new rows are added, or the old ones would shift the pairing of rows and
    // items. They are deleted later, from the event loop.
    d->rowWidgets.clear();
    appendRows(0);
}

// from must equal the number of rows already made, or row i no longer stands for item i.
void MultiSelectPickerDialog::appendRows(int from)
{
    for (int i = from; i < d->items.size(); ++i) {
        // The callback needs its own copy, as items is replaced on a new search.
        const PickItem item = d->items.at(i);
        auto* row = new PickRow(
            item.label, [this, item] { toggle(item); }, d->rowsHost);
        // Keeps the loading row, the failure band and the stretch below all rows.
        d->rows->insertWidget(d->rows->indexOf(d->loadingRow), row);
        d->rowWidgets << row;
    }
    refreshChecks();
}

void MultiSelectPickerDialog::refreshChecks()
{
    // Needs an item for every row, since at(i) must not go past the end.
    for (int i = 0; i < d->rowWidgets.size(); ++i)
        d->rowWidgets[i]->setChecked(isSelected(d->items.at(i)));
    d->count->setText(QString::number(d->selected.size()) + QStringLiteral(" selected"));
}

// Derives what is visible from items, isLoading and error, so it must run after they change. No
// items and loading shows the centre spinner; 40 items and loading shows the list with the loading
// row; 40 items and an error shows the list with the failure band.
void MultiSelectPickerDialog::showState()
{
    const bool failed = !d->isLoading && !d->error.isEmpty();
    if (d->items.isEmpty() && failed)
        d->stack->setCurrentWidget(d->failedPage.box);
    else if (d->items.isEmpty())
        d->stack->setCurrentIndex(d->isLoading ? 0 : 1);
    else
        d->stack->setCurrentWidget(d->area);
    d->failedPage.setText(d->error);
    d->failedMore.setText(d->error);
    d->failedMore.box->setVisible(failed && !d->items.isEmpty());
    d->loadingRow->setVisible(d->isLoading && !d->items.isEmpty());
}

// Empty while a load runs, because fetch clears it at the start.
QString MultiSelectPickerDialog::failure() const
{
    return d->error;
}

// Includes ticked items that the current search did not return.
const QList<PickItem>& MultiSelectPickerDialog::items() const
{
    return d->items;
}

const QList<PickItem>& MultiSelectPickerDialog::selected() const
{
    return d->selected;
}

// After the first page has arrived this is 2.
int MultiSelectPickerDialog::page() const
{
    return d->page;
}

bool MultiSelectPickerDialog::isLoading() const
{
    return d->isLoading;
}

bool MultiSelectPickerDialog::hasMore() const
{
    return d->hasMore;
}

QString MultiSelectPickerDialog::search() const
{
    return d->search;
}

QLineEdit* MultiSelectPickerDialog::searchField() const
{
    return d->searchField;
}

QScrollArea* MultiSelectPickerDialog::listArea() const
{
    return d->area;
}

QWidget* MultiSelectPickerDialog::row(int i) const
{
    // value() gives null for an index out of range, where at() would not allow it.
    return d->rowWidgets.value(i);
}

QLabel* MultiSelectPickerDialog::countLabel() const
{
    return d->count;
}

QLabel* MultiSelectPickerDialog::emptyLabel() const
{
    return d->emptyLabel;
}

QWidget* MultiSelectPickerDialog::doneButton() const
{
    return d->done;
}

QWidget* MultiSelectPickerDialog::cancelButton() const
{
    return d->cancel;
}

QWidget* MultiSelectPickerDialog::closeButton() const
{
    return d->close;
}

void MultiSelectPickerDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The translucent window attribute leaves the background unpainted, so the white card is drawn
    // here and the area outside its rounded corners stays clear.
    dt::paintBox(p, rect(), tokens::kCardRadius, Qt::white, Qt::transparent);
}
