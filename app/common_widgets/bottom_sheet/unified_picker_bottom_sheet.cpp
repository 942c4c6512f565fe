/*
 * Shows a searchable, paged list in a bottom sheet and hands the chosen entries to the callbacks
 * of its Spec. show() puts a UnifiedPickerView in a frame and waits until that closes. The view
 * loads pages through coroutines that share one page number, search text and generation counter; a
 * search or refresh raises the counter, so older answers are dropped. Selection is kept apart from
 * the loaded rows and survives both. After each wait the code checks that the view still exists
 * before touching a member.
 */
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/shown_text.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/custom_divider/custom_divider.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_end/scroll_end.h"
#include "common_widgets/snack_bar/snack_bar.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/log.h"
#include "utils/screen_util.h"
#include "utils/svg_gen_image.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using picker_detail::Item;

constexpr int kUnifiedPickerBottomSheetSearchDelayMs = 400;
// A share of the overlay host's height, cut down to whole pixels in show(): a host of 901 px gives
// 630.
constexpr double kHeightFactor = 0.7;
constexpr tokens::Colour kDisabledFooter = tokens::kQuietOutline; // the secondary grey at 30 %

// One registry for the whole program, keyed by the sheet's title and created on first use.
QHash<QString, UnifiedPickerBottomSheet::QuickAddPage>& quickAddPages()
{
    static QHash<QString, UnifiedPickerBottomSheet::QuickAddPage> pages;
    return pages;
}

QFrame* thinLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(tokens::color(tokens::kBorderGrey).name()));
    return line;
}

// One line of the list. A click only reports through m_onToggle; the view changes the selection
// and answers with setSelected(), so a row never decides its own state.
class PickerRow : public QWidget {
public:
    PickerRow(const Item& item, const picker_detail::Spec& spec, std::function<void()> onToggle, QWidget* parent)
        : QWidget(parent)
        , m_onToggle(std::move(onToggle))
    {
        setObjectName(QStringLiteral("pickerRow"));
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(56);
        auto* row = box::row(this, { 16, 8, 16, 8 }, 16);
        // The check box wins over the avatar: in multi mode spec.avatar is not even called. In
        // single mode it may return null, and the row then starts with its text.
        if (spec.multi) {
            m_check = new DtCheckBox(QString(), this, DtCheckBox::Look::Compact);
            m_check->setObjectName(QStringLiteral("pickerRowCheck"));
            // The box follows the selection, never its own clicks.
            connect(m_check, &QCheckBox::clicked, this, [this] {
                if (m_onToggle)
                    m_onToggle();
            });
            row->addWidget(m_check);
        } else if (spec.avatar) {
            if (QWidget* avatar = spec.avatar(item, this)) {
                // Lets a click on the avatar reach the row, which does the toggling.
                avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
                row->addWidget(avatar);
            }
        }
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        m_title = new QLabel(shown_text::forLabel(spec.labelOf(item)), this);
        m_title->setTextFormat(Qt::PlainText);
        m_title->setObjectName(QStringLiteral("pickerRowTitle"));
        AppTextStyle::text16StyleW400().withColor(tokens::color(tokens::kTextOnSurface)).applyTo(m_title);
        // A long name or address ends in "…" on a phone, whole in its tooltip.
        profile::elide(m_title);
        texts->addWidget(m_title);
        if (spec.subtitle) {
            const auto sub = spec.subtitle(item);
            if (sub && !sub->isEmpty()) {
                auto* subtitle = new QLabel(shown_text::forLabel(*sub), this);
                subtitle->setTextFormat(Qt::PlainText);
                subtitle->setObjectName(QStringLiteral("pickerRowSubtitle"));
                AppTextStyle::text14StyleW400().withColor(tokens::color(tokens::kSecondaryGrey)).applyTo(subtitle);
                profile::elide(subtitle);
                texts->addWidget(subtitle);
            }
        }
        row->addLayout(texts, 1);
        if (!spec.multi) {
            m_tick = new MaterialIcon(QStringLiteral("check"), 22, tokens::color(tokens::kBrandBlue), this);
            m_tick->setObjectName(QStringLiteral("pickerRowTick"));
            row->addWidget(m_tick);
        }
    }

    // A row has a check box or a tick, depending on the mode, never both, hence the two null
    // checks.
    void setSelected(bool selected)
    {
        m_selected = selected;
        if (m_check)
            m_check->setChecked(selected);
        if (m_tick)
            m_tick->setVisible(selected);
    }
    bool isSelected() const { return m_selected; }
    QString title() const { return m_title->property("fullText").toString(); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Only a left release inside the row counts, so pressing and dragging off it cancels the
        // click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onToggle)
            m_onToggle();
    }

private:
    std::function<void()> m_onToggle;
    DtCheckBox* m_check = nullptr;
    MaterialIcon* m_tick = nullptr;
    QLabel* m_title;
    bool m_selected = false;
};

// The picker's content and its state. m_selectedIds is what counts as selected; m_selectedItems
// holds the objects known for those ids. m_items and m_rowWidgets run in step, one row for each
// item at the same index.
class UnifiedPickerView : public QWidget {
public:
    explicit UnifiedPickerView(picker_detail::Spec spec)
        : m_spec(std::move(spec))
    {
        setObjectName(QStringLiteral("unifiedPicker"));
        // Opening: the initial ids, then the initial items under their ids.
        for (qint64 id : std::as_const(m_spec.initialIds))
            addSelectedId(id);
        for (const Item& item : std::as_const(m_spec.initialItems)) {
            const qint64 id = m_spec.idOf(item);
            addSelectedId(id);
            storeSelectedItem(id, item);
        }
        // The widgets must exist before the two refreshes, which write to them, and before
        // loading, which refreshes the body as its first step.
        buildLayout();
        refreshFooter();
        refreshBody();
        QCoro::connect(loadItems(), this, [] {});
    }

    // Called once the sheet is open.
    void attach(BottomSheetFrame* frame) { m_frame = frame; }

private:
    // ---- selection ----
    void addSelectedId(qint64 id)
    {
        // No duplicates, in the order of choosing: an id given both in initialIds and through
        // initialItems counts once in "Confirm (n)".
        if (!m_selectedIds.contains(id))
            m_selectedIds.append(id);
    }
    void storeSelectedItem(qint64 id, const Item& item)
    {
        // Looked up by id, so each id has at most one object. An id that came without an object
        // gets its entry appended here once a page brings its row.
        for (auto& entry : m_selectedItems) {
            if (entry.first == id) {
                entry.second = item; // keeps its place, gets the fresh object
                return;
            }
        }
        m_selectedItems.append({ id, item });
    }
    void removeSelected(qint64 id)
    {
        // Both lists must lose the id together, or confirming would pass an object whose id is no
        // longer selected.
        m_selectedIds.removeAll(id);
        m_selectedItems.removeIf([id](const auto& e) { return e.first == id; });
    }

    void toggleSelection(const Item& item)
    {
        const qint64 id = m_spec.idOf(item);
        if (m_spec.multi) {
            if (m_selectedIds.contains(id)) {
                removeSelected(id);
            } else {
                addSelectedId(id);
                storeSelectedItem(id, item);
            }
        } else {
            // Single mode replaces the selection. Tapping the chosen row again selects it anew, so
            // a choice can be changed but not cleared.
            m_selectedIds.clear();
            m_selectedItems.clear();
            addSelectedId(id);
            storeSelectedItem(id, item);
        }
        refreshSelection();
        refreshFooter();
    }

    // ---- loading ----
    void applyPage(const QList<Item>& rows)
    {
        // The number of rows in the page decides whether another one is worth asking for.
        m_hasMore = PickerPage<Item>::promisesMore(rows.size());
        for (const Item& row : rows) {
            m_items.append(row);
            const qint64 id = m_spec.idOf(row);
            // Refreshes the stored object of a selected entry, or supplies it where only the id
            // was given at the opening.
            if (m_selectedIds.contains(id))
                storeSelectedItem(id, row);
            // Appended right after its item, which keeps the indexes of m_items and m_rowWidgets
            // in step.
            appendRow(row);
        }
    }

    // Asks for m_page of the current search with `busy` set meanwhile and
    // hands the answer to `take` unless a new search or refresh superseded it.
    // False when the sheet was closed meanwhile (nothing of it may be touched).
    QCoro::Task<bool> fetchCurrentPage(bool& busy, std::function<void(const PickerPage<Item>&)> take)
    {
        QPointer<UnifiedPickerView> self(this);
        busy = true;
        m_error.clear();
        // Runs after the flag is set and the old error cleared, so the spinner replaces the
        // failure line before the wait.
        refreshBody();
        // Remembered before the wait: if restart() raises m_generation from 0 to 1 meanwhile, the
        // answer still carries 0 and is not taken.
        const quint64 generation = m_generation;
        // Taken now: the loader's captures must outlive a sheet closed mid-load.
        const auto fetchPage = m_spec.fetchPage;
        PickerPage<Item> answer = co_await fetchPage(m_page, m_searchQuery);
        // `busy` refers to a member of the view, so once the view is gone it must not be written
        // either.
        if (!self)
            co_return false;
        if (generation == m_generation)
            take(answer);
        // Cleared for a superseded answer too; otherwise loadItems() would find m_isLoading set
        // for good and never load the new search.
        busy = false;
        refreshBody();
        co_return true;
    }

    QCoro::Task<> loadItems()
    {
        // One first-page load runs at a time. If "ab" is searched while "a" is loading, only the
        // pending flag is set; the answer for "a" is dropped and the load of "ab" follows it.
        if (m_isLoading) {
            // The search or refresh that asked is loaded once this load ends.
            m_reloadPending = true;
            co_return;
        }
        const bool open = co_await fetchCurrentPage(m_isLoading, [this](const PickerPage<Item>& answer) {
            if (answer.error)
                m_error = *answer.error;
            else
                applyPage(answer.rows);
        });
        // `open` is tested first because the members are gone with a closed sheet. The flag is
        // lowered before loading again, so a search made during that second load can raise it once
        // more.
        if (open && m_reloadPending) {
            m_reloadPending = false;
            co_await loadItems();
        }
    }

    QCoro::Task<> loadMore()
    {
        if (m_isLoadingMore || !m_hasMore)
            co_return;
        // Raised before the call because fetchCurrentPage() reads m_page. If page 3 fails, the
        // number goes from 2 to 3 and back to 2, and the next try asks for 3 again.
        ++m_page;
        co_await fetchCurrentPage(m_isLoadingMore, [this](const PickerPage<Item>& answer) {
            if (answer.error) {
                // A superseded answer never gets here, so the 1 set by restart() cannot drop to 0.
                --m_page; // Retry, or the next scroll to the end, asks for the same page
                m_error = *answer.error;
            } else {
                applyPage(answer.rows);
            }
        });
    }

    // Back to page 1; what is in flight is superseded.
    void restart()
    {
        // Leaves m_isLoading alone, since a first-page load still under way owns it and
        // loadItems() queues behind it. The selection stays as well, so choices made under one
        // search last through the next.
        ++m_generation;
        m_items.clear();
        m_page = 1;
        m_hasMore = true;
        m_isLoadingMore = false;
        m_error.clear();
        clearRows();
    }

    // Starting a running timer begins its interval again, so the search runs 400 ms after the last
    // change, not once per key.
    void onSearchChanged() { m_debounce->start(); }

    void runSearch()
    {
        const QString query = m_search->text().trimmed();
        // Typing a trailing space, or changing the text and changing it back within the delay,
        // leaves the query the same and loads nothing.
        if (query == m_searchQuery)
            return;
        m_searchQuery = query;
        restart();
        QCoro::connect(loadItems(), this, [] {});
    }

    void refreshItems()
    {
        // Keeps the current search text, unlike runSearch(), which sets a new one first.
        restart();
        QCoro::connect(loadItems(), this, [] {});
    }

    void onScroll()
    {
        // A standing error stops loading by scrolling; after a failed page only Retry asks again.
        if (scroll_end::atEnd(m_scroll->verticalScrollBar()) && !m_isLoadingMore && m_hasMore && m_error.isEmpty())
            QCoro::connect(loadMore(), this, [] {});
    }

    // Retry asks again for what failed: the first page, or the next one.
    void retry()
    {
        // Rows are kept when a later page fails, so an empty list means that the first page is the
        // one to repeat.
        if (m_items.isEmpty())
            refreshItems();
        else
            QCoro::connect(loadMore(), this, [] {});
    }

    // ---- confirming ----
    QCoro::Task<> confirm()
    {
        // The flag blocks a second press while the callbacks run.
        if (m_isConfirming || m_selectedIds.isEmpty())
            co_return;
        QPointer<UnifiedPickerView> self(this);
        m_isConfirming = true;
        refreshFooter();
        // Taken now: the sheet may close while a callback runs.
        const auto onConfirmItems = m_spec.onConfirmItems;
        const auto onConfirm = m_spec.onConfirm;
        // Copies, so changing the selection during the wait does not alter what is being
        // confirmed. The ids can outnumber the items: an id given without an object has none until
        // its row is loaded.
        const QList<qint64> ids = m_selectedIds;
        QList<Item> items;
        for (const auto& e : std::as_const(m_selectedItems))
            items.append(e.second);
        PickerOutcome failure;
        // An empty outcome means success. The items callback runs first and the ids callback only
        // if it did not fail; a callback that is not set is skipped.
        if (onConfirmItems)
            failure = co_await onConfirmItems(std::move(items));
        if (!failure && onConfirm)
            failure = co_await onConfirm(ids);
        if (!self)
            co_return;
        if (failure) {
            qCDebug(lcApp).noquote() << "Confirm failed: " + *failure;
            SnackBar::show(m_frame ? static_cast<QWidget*>(m_frame) : this, *failure);
            // After a failure the sheet stays open with its selection, and the button works again
            // for another try.
            m_isConfirming = false;
            refreshFooter();
            co_return;
        }
        m_isConfirming = false;
        if (m_frame)
            m_frame->dismiss();
    }

    QCoro::Task<> quickAdd()
    {
        const auto page = UnifiedPickerBottomSheet::quickAddPage(m_spec.title);
        if (!page) {
            qCWarning(lcApp).noquote() << "No quick-add page for" << m_spec.title;
            co_return;
        }
        // The sheet can be closed while the form is open, so the view is checked before its list
        // is reloaded. A form that created nothing leaves the list as it is.
        QPointer<UnifiedPickerView> self(this);
        // The form opens as a layer above the sheet; the sheet waits below.
        const bool created = co_await page();
        if (!self)
            co_return;
        if (created)
            refreshItems();
    }

    // ---- view ----
    void buildLayout()
    {
        auto* column = box::column(this, { 0, 0, 0, 0 }, 0);

        auto* header = new QWidget(this);
        auto* grid = new QGridLayout(header);
        grid->setContentsMargins(16, 12, 8, 12);
        m_title = new QLabel(m_spec.title, header);
        m_title->setTextFormat(Qt::PlainText);
        m_title->setObjectName(QStringLiteral("pickerTitle"));
        m_title->setAlignment(Qt::AlignCenter);
        AppTextStyle::text16StyleW600().withColor(tokens::color(tokens::kTextOnSurface)).applyTo(m_title);
        // Title, icon and actions share the one cell of the grid, which keeps the title in the
        // middle of the header whatever the width of the parts beside it.
        grid->addWidget(m_title, 0, 0, Qt::AlignCenter);
        if (!m_spec.iconPath.isEmpty())
            grid->addWidget(SvgGenImage(m_spec.iconPath).svg(tokens::color(tokens::kBrandBlue), 24, 24, header), 0, 0,
                Qt::AlignLeft | Qt::AlignVCenter);
        auto* actions = new QWidget(header);
        auto* actionRow = box::row(actions, { 0, 0, 0, 0 });
        // The text and the callback are both needed; with one of them missing no button is made.
        if (m_spec.customActionText && m_spec.onCustomAction) {
            auto* action = styledButton(*m_spec.customActionText, QStringLiteral("pickerCustomAction"),
                QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                               " font-size: 14px; font-weight: 600; padding: 4px 8px; }")
                    .arg(tokens::color(tokens::kBrandBlue).name()),
                actions);
            connect(action, &QPushButton::clicked, this, [this] { m_spec.onCustomAction(); });
            actionRow->addWidget(action);
        }
        QToolButton* close = iconToolButton(
            QStringLiteral("close"), 22, tokens::color(tokens::kTextOnSurface), QSize(36, 36), actions);
        close->setObjectName(QStringLiteral("pickerClose"));
        connect(close, &QToolButton::clicked, this, [this] {
            // The frame is unknown until attach() has run, and the pointer turns null again when
            // the frame is deleted.
            if (m_frame)
                m_frame->dismiss();
        });
        actionRow->addWidget(close);
        grid->addWidget(actions, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
        column->addWidget(header);
        column->addWidget(thinLine(this));

        auto* searchRow = box::row(nullptr, { 16, 12, 16, 8 }, 8);
        AppTextField::Options so;
        so.hintText = m_spec.searchHint;
        so.prefixIcon = QStringLiteral("search");
        so.borderRadius = 8;
        so.isDense = true;
        so.contentPadding = QMargins(10, 8, 10, 8);
        so.onChanged = [this](const QString&) { onSearchChanged(); };
        m_search = new AppTextField(std::move(so), this);
        m_search->setObjectName(QStringLiteral("pickerSearch"));
        searchRow->addWidget(m_search, 1);
        if (UnifiedPickerBottomSheet::offersQuickAdd(m_spec.title)) {
            auto* add = new QToolButton(this);
            add->setObjectName(QStringLiteral("pickerQuickAdd"));
            add->setCursor(Qt::PointingHandCursor);
            add->setFixedSize(42, 42);
            add->setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid %1;"
                                              " border-radius: 8px; }")
                                   .arg(tokens::color(tokens::kBrandBlue).name()));
            auto* plus = new MaterialIcon(QStringLiteral("add"), 22, tokens::color(tokens::kBrandBlue), add);
            plus->setAttribute(Qt::WA_TransparentForMouseEvents);
            // A 22 px icon in a 42 px button: (42 - 22) / 2 = 10 px from the left and the top.
            plus->move(10, 10);
            connect(add, &QToolButton::clicked, this, [this] { QCoro::connect(quickAdd(), this, [] {}); });
            searchRow->addWidget(add);
        }
        column->addLayout(searchRow);

        m_body = new QStackedWidget(this);
        auto* spinnerPage = new QWidget(m_body);
        auto* spinnerLayout = new QVBoxLayout(spinnerPage);
        spinnerLayout->addWidget(
            new CircularProgress(36, tokens::color(tokens::kBrandBlue), spinnerPage), 0, Qt::AlignCenter);
        m_empty = new QLabel(QStringLiteral("No items found"), m_body);
        m_empty->setObjectName(QStringLiteral("pickerEmpty"));
        m_empty->setAlignment(Qt::AlignCenter);
        AppTextStyle::text14StyleW400().withColor(tokens::color(tokens::kSecondaryGrey)).applyTo(m_empty);
        m_scroll = new QScrollArea(m_body);
        m_scroll->setObjectName(QStringLiteral("pickerList"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* rowsHost = new QWidget;
        m_rows = box::column(rowsHost, { 0, 0, 0, 0 }, 0);
        m_moreSpinner = new QWidget(rowsHost);
        m_moreSpinner->setObjectName(QStringLiteral("pickerLoadingMore"));
        auto* moreLayout = new QHBoxLayout(m_moreSpinner);
        moreLayout->addWidget(
            new CircularProgress(28, tokens::color(tokens::kBrandBlue), m_moreSpinner), 0, Qt::AlignCenter);
        // The spinner marks the end of the rows: appendRow() inserts in front of it. The stretch
        // below keeps a short list at the top.
        m_rows->addWidget(m_moreSpinner);
        m_rows->addStretch();
        m_scroll->setWidget(rowsHost);
        // refreshBody() picks the pages by number, so this order is fixed: 0 spinner, 1 empty
        // text, 2 list, and 3 the failed page added further down.
        m_body->addWidget(spinnerPage);
        m_body->addWidget(m_empty);
        m_body->addWidget(m_scroll);
        // A failed first page: the reason and Retry in the list's place.
        auto* failedPage = new QWidget(m_body);
        auto* failedLayout = box::column(failedPage, { 0, 0, 0, 0 });
        m_failure = compact_list::FailureLine::make(failedPage, [this] { retry(); });
        failedLayout->addWidget(m_failure.box);
        failedLayout->addStretch(1);
        m_body->addWidget(failedPage);
        // A failed next page: the reason and Retry under the rows kept.
        m_moreFailure = compact_list::FailureLine::make(rowsHost, [this] { retry(); });
        // Placed between the spinner and the stretch, so rows inserted before the spinner never
        // land below the failure line.
        m_rows->insertWidget(m_rows->indexOf(m_moreSpinner) + 1, m_moreFailure.box);
        column->addWidget(m_body, 1);
        connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });

        column->addWidget(thinLine(this));
        auto* footer = box::row(nullptr, { 16, 12, 16, 16 });
        PrimaryButton::Options bo;
        bo.height = 50;
        bo.disabledColor = tokens::color(kDisabledFooter);
        bo.spinnerColor = Qt::white;
        m_confirm = new PrimaryButton(std::move(bo), this);
        m_confirm->setObjectName(QStringLiteral("pickerConfirm"));
        footer->addWidget(m_confirm);
        column->addLayout(footer);

        m_debounce->setObjectName(QStringLiteral("pickerSearchDebounce"));
        m_debounce->setSingleShot(true);
        m_debounce->setInterval(kUnifiedPickerBottomSheetSearchDelayMs);
        connect(m_debounce, &QTimer::timeout, this, [this] { runSearch(); });
    }

    void appendRow(const Item& item)
    {
        // With one row the spinner is at index 1: the divider goes in there and moves it to 2,
        // which is why the index is asked for again for the row. The first row gets no divider, so
        // n rows have n - 1.
        const int at = m_rows->indexOf(m_moreSpinner);
        if (!m_rowWidgets.isEmpty()) {
            auto* divider = new CustomDivider(0.1, m_rows->parentWidget());
            m_rows->insertWidget(at, divider);
            m_dividers.append(divider);
        }
        auto* row = new PickerRow(
            item, m_spec, [this, item] { toggleSelection(item); }, m_rows->parentWidget());
        row->setSelected(m_selectedIds.contains(m_spec.idOf(item)));
        m_rows->insertWidget(m_rows->indexOf(m_moreSpinner), row);
        m_rowWidgets.append(row);
    }

    void clearRows()
    {
        // Deleting a widget also takes it out of its layout, but qDeleteAll() leaves the pointers
        // in the list, so each list is cleared right after.
        qDeleteAll(m_rowWidgets);
        m_rowWidgets.clear();
        qDeleteAll(m_dividers);
        m_dividers.clear();
        refreshBody();
    }

    void refreshSelection()
    {
        // Relies on row i showing item i. The cast holds because only appendRow() fills
        // m_rowWidgets, and it adds nothing but PickerRow.
        for (int i = 0; i < m_rowWidgets.size(); ++i)
            static_cast<PickerRow*>(m_rowWidgets.at(i))
                ->setSelected(m_selectedIds.contains(m_spec.idOf(m_items.value(i))));
    }

    // Chooses the page from the loading flag, the rows and the error. Once there are rows the list
    // stays in view, and further loading or failing shows beneath them.
    void refreshBody()
    {
        // A failed load is never "No items found".
        if (m_isLoading && m_items.isEmpty())
            m_body->setCurrentIndex(0);
        else if (m_items.isEmpty() && !m_error.isEmpty())
            m_body->setCurrentIndex(3);
        else if (m_items.isEmpty())
            m_body->setCurrentIndex(1);
        else
            m_body->setCurrentIndex(2);
        // The error goes to one of the two lines: to the failed page while the list is empty,
        // otherwise under the rows. The other gets an empty text.
        m_failure.show(m_items.isEmpty() ? m_error : QString(), m_isLoading);
        m_moreFailure.show(m_items.isEmpty() ? QString() : m_error, m_isLoadingMore);
        m_moreSpinner->setVisible(m_isLoadingMore);
    }

    void refreshFooter()
    {
        QString label;
        // A text given by the caller wins in both modes; otherwise multi mode shows the count,
        // such as "Confirm (2)" for two ids.
        if (m_spec.confirmText)
            label = *m_spec.confirmText;
        else if (m_spec.multi)
            label = QStringLiteral("Confirm (%1)").arg(m_selectedIds.size());
        else
            label = QStringLiteral("Confirm");
        m_confirm->setLabel(label);
        m_confirm->setLoading(m_isConfirming);
        // The handler is taken away while nothing is selected, the same condition confirm() checks
        // again for itself.
        if (m_selectedIds.isEmpty())
            m_confirm->setOnPressed({});
        else
            m_confirm->setOnPressed([this] { QCoro::connect(confirm(), this, [] {}); });
    }

    picker_detail::Spec m_spec;
    QPointer<BottomSheetFrame> m_frame;
    QList<Item> m_items;
    QList<qint64> m_selectedIds;
    QList<std::pair<qint64, Item>> m_selectedItems;
    qint64 m_page = 1;
    bool m_isLoading = false;
    bool m_isLoadingMore = false;
    bool m_hasMore = true;
    bool m_isConfirming = false;
    bool m_reloadPending = false;
    // Raised by each restart() and compared after each fetch; it never goes back.
    quint64 m_generation = 0;
    QString m_searchQuery;
    QString m_error; // of the last load, until the next one starts
    QTimer* m_debounce = new QTimer(this);

    QLabel* m_title = nullptr;
    AppTextField* m_search = nullptr;
    QStackedWidget* m_body = nullptr;
    QLabel* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_moreSpinner = nullptr;
    compact_list::FailureLine m_failure;
    compact_list::FailureLine m_moreFailure;
    QList<QWidget*> m_rowWidgets;
    QList<QWidget*> m_dividers;
    PrimaryButton* m_confirm = nullptr;
};

} // namespace

namespace picker_detail {

QCoro::Task<> show(Spec spec)
{
    OverlayHost* host = OverlayHost::instance();
    // Checked before the view is built, because building it already starts the first load.
    if (!host)
        co_return;
    auto* view = new UnifiedPickerView(std::move(spec));
    BottomSheetOptions options;
    options.height = int(host->height() * kHeightFactor);
    BottomSheetFrame* frame = BottomSheetFrame::open(view, options);
    if (!frame)
        co_return;
    view->attach(frame);
    // The result's value is not used: the wait only makes the task last until the sheet is closed.
    // Choices leave through the Spec's callbacks.
    co_await frame->route()->result();
}

} // namespace picker_detail

void UnifiedPickerBottomSheet::setQuickAddPage(const QString& title, QuickAddPage page)
{
    // Setting a page for a known title replaces the earlier one, and an empty function removes the
    // entry.
    if (page)
        quickAddPages().insert(title, std::move(page));
    else
        quickAddPages().remove(title);
}

UnifiedPickerBottomSheet::QuickAddPage UnifiedPickerBottomSheet::quickAddPage(const QString& title)
{
    // Returns a copy, so the running form does not depend on its entry staying registered. An
    // unknown title gives an empty function, which quickAdd() tests for.
    return quickAddPages().value(title);
}

bool UnifiedPickerBottomSheet::offersQuickAdd(const QString& title)
{
    // The match is exact, capitals included, and does not look at the registry; quickAdd() handles
    // a title that has no page.
    return title == QLatin1String("Associate Company") || title == QLatin1String("Associate Contact");
}
