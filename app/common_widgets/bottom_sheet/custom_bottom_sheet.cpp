/*
 * Implements the modal sheets behind the typed templates of the header, working on type-erased
 * items and on arbitrary content widgets. A view records its result first and then asks its frame
 * to close; the layer's aboutToClose signal collects that result and completes a one-shot from the
 * event loop, which resumes the waiting coroutine. Because the result starts out empty, a sheet
 * closed by other means reports nothing. In list sheets the selection is kept apart from the
 * visible rows, so it survives searches that replace those rows.
 */
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/shown_text.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/custom_divider/custom_divider.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/tap_row/tap_row.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "core/one_shot.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/log.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using sheet_detail::Item;
using Result = std::optional<QList<Item>>;

constexpr int kSearchDelayMs = 500;

QToolButton* closeButton(QWidget* parent)
{
    QToolButton* b
        = iconToolButton(QStringLiteral("close"), 22, tokens::color(tokens::kSecondaryGrey), QSize(48, 40), parent);
    b->setObjectName(QStringLiteral("sheetClose"));
    return b;
}

QLabel* titleLabel(const QString& text, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("sheetTitle"));
    title->setAlignment(Qt::AlignCenter);
    AppTextStyle::text16StyleW600().withColor(tokens::color(tokens::kTextOnSurface)).applyTo(title);
    return title;
}

// A check row that toggles on a click anywhere across it, not only on its
// box and label.
class SheetCheckRow : public DtCheckBox {
public:
    explicit SheetCheckRow(const QString& text = {}, QWidget* parent = nullptr)
        : DtCheckBox(text, parent, Look::Compact)
    {
    }
};

// Serves both list modes: a row tap finishes the single mode, while the multi mode gathers changes
// in m_selection until "Done". Items are std::any values, so showing and comparing them goes
// through the functions in the spec.
class ListSheetView : public QWidget {
public:
    ListSheetView(sheet_detail::ListSpec spec, core::OneShot<Result> shot)
        : m_spec(std::move(spec))
        , m_shot(std::move(shot))
        , m_visible(m_spec.items)
    {
        setObjectName(m_spec.multi ? QStringLiteral("multiSelectSheet") : QStringLiteral("singleSelectSheet"));
        // Drops duplicates but keeps the order of first appearance: a, b, a becomes a, b. A
        // preselected item that is not among the rows stays selected as well, and "Done" returns
        // it.
        for (const Item& item : std::as_const(m_spec.initialSelected))
            if (indexIn(m_selection, item) < 0)
                m_selection.append(item);

        auto* column = box::column(this, { 0, 8, 0, m_spec.multi ? 8 : 0 }, 0);

        auto* header = box::row(nullptr, { 0, 0, 0, 4 });
        auto* close = closeButton(this);
        connect(close, &QToolButton::clicked, this, [this] { finish(std::nullopt); });
        header->addWidget(close);
        header->addWidget(titleLabel(m_spec.title, this), 1);
        if (m_spec.multi) {
            auto* done = styledButton(QStringLiteral("Done"), QStringLiteral("sheetDone"),
                QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                               " font-size: 14px; font-weight: 600; }")
                    .arg(tokens::color(tokens::kBrandBlue).name()),
                this);
            done->setFixedWidth(64);
            // With nothing checked this passes an empty list, which differs from the nullopt of
            // the close button: the caller can tell "none chosen" from "dismissed".
            connect(done, &QPushButton::clicked, this, [this] { finish(m_selection); });
            header->addWidget(done);
        } else {
            // Matches the 48 pixel width of the close button, so the title stays centred in the
            // header.
            header->addSpacing(48);
        }
        column->addLayout(header);
        column->addWidget(new CustomDivider(1, this));

        if (m_spec.onSearch) {
            AppTextField::Options o;
            o.hintText = QStringLiteral("Search");
            o.prefixIcon = QStringLiteral("search");
            o.isDense = true;
            o.borderRadius = 8;
            o.contentPadding = QMargins(8, 8, 8, 8);
            o.onChanged = [this](const QString& text) { onSearchChanged(text); };
            m_search = new AppTextField(std::move(o), this);
            m_search->setObjectName(QStringLiteral("sheetSearch"));
            auto* wrap = box::row(nullptr, { 16, 10, 16, 6 });
            wrap->addWidget(m_search);
            column->addLayout(wrap);
        }

        m_busy = new QWidget(this);
        m_busy->setFixedHeight(32);
        auto* busyRow = box::row(m_busy, { 0, 0, 0, 0 });
        busyRow->addWidget(new CircularProgress(28, tokens::color(tokens::kBrandBlue), m_busy), 0, Qt::AlignCenter);
        m_busy->hide();
        column->addWidget(m_busy);
        // A failed search says so with a Retry over the rows it leaves shown.
        m_failure = compact_list::FailureLine::make(this, [this] { runSearch(m_pendingQuery); });
        column->addWidget(m_failure.box);

        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("sheetList"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        column->addWidget(m_scroll, 1);

        m_timer->setObjectName(QStringLiteral("sheetSearchDebounce"));
        m_timer->setSingleShot(true);
        m_timer->setInterval(kSearchDelayMs);
        // Reads m_pendingQuery when the timer fires, not when it was started, so the latest text
        // is searched.
        connect(m_timer, &QTimer::timeout, this, [this] { runSearch(m_pendingQuery); });
        rebuildRows();
    }

    void finish(Result result)
    {
        // Stored before dismiss(), because the aboutToClose handler takes it from here during the
        // close.
        m_result = std::move(result);
        if (auto* frame = BottomSheetFrame::enclosing(this))
            frame->dismiss();
    }
    // Called when the layer closes, however it was closed.
    Result takeResult() { return std::move(m_result); }

private:
    // Linear search that returns the first match, or -1. std::any has no equality operator, hence
    // the comparison through the spec.
    int indexIn(const QList<Item>& list, const Item& item) const
    {
        for (int i = 0; i < list.size(); ++i)
            if (m_spec.equals(list.at(i), item))
                return i;
        return -1;
    }

    // Appending keeps the selection in the order of the user's choices: with a, b, c selected,
    // unchecking and rechecking a gives b, c, a.
    void toggle(const Item& item)
    {
        const int at = indexIn(m_selection, item);
        if (at >= 0)
            m_selection.removeAt(at);
        else
            m_selection.append(item);
    }

    void onSearchChanged(const QString& text)
    {
        m_pendingQuery = text;
        // start() restarts a running timer. Typing "a" at 0 ms and "ab" at 300 ms therefore leads
        // to one search, for "ab", at about 800 ms.
        m_timer->start();
    }

    void runSearch(const QString& text)
    {
        // Incremented before the empty-text branch, so clearing the field also invalidates a
        // running search. If search 4 is pending and the field is cleared, the counter moves to 5
        // and the answer carrying 4 is dropped.
        const quint64 generation = ++m_searchGeneration;
        m_failure.show(QString(), false);
        // An empty query restores the caller's own items without asking the loader. The busy row
        // has to be hidden here, because the superseded search will no longer do it.
        if (text.isEmpty()) {
            m_visible = m_spec.items;
            setBusy(false);
            rebuildRows();
            return;
        }
        setBusy(true);
        QPointer<ListSheetView> self(this);
        QCoro::connect(m_spec.onSearch(text), this, [self, generation](const std::optional<QList<Item>>& answer) {
            // A later search (or a cleared field) supersedes this answer.
            if (!self || generation != self->m_searchGeneration)
                return;
            // Reached by the newest search alone: an older answer returns above, so it cannot hide
            // the busy row while a newer search is still running.
            self->setBusy(false);
            if (!answer) {
                qCWarning(lcApp) << "Sheet search failed";
                self->m_failure.show(QStringLiteral("Search failed"), false);
                return;
            }
            // An empty answer is a valid result and shows no rows; only a missing one counts as
            // failure and leaves m_visible as it was.
            self->m_visible = *answer;
            self->rebuildRows();
        });
    }

    void setBusy(bool busy)
    {
        m_busy->setVisible(busy);
        m_scroll->setVisible(!busy);
    }

    // Builds a fresh body each time. QScrollArea owns its widget and deletes the previous one in
    // setWidget(), so state that must outlast a rebuild belongs in the view, as m_selection does.
    // Calling this from a row's own handler would delete that row while it is still running.
    void rebuildRows()
    {
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("sheetRows"));
        auto* rows = box::column(body, { 0, 0, 0, 0 }, 0);
        for (int i = 0; i < m_visible.size(); ++i) {
            if (i > 0)
                rows->addWidget(new CustomDivider(1, body));
            // A copy, because the row callbacks keep the item and m_visible may be replaced by a
            // later search.
            const Item item = m_visible.at(i);
            rows->addWidget(m_spec.multi ? multiRow(item, body) : singleRow(item, body));
        }
        // Takes up the spare height, so a short list stays at the top instead of spreading out.
        rows->addStretch();
        m_scroll->setWidget(body);
    }

    QWidget* singleRow(const Item& item, QWidget* parent)
    {
        auto* row = new TapRow([this, item] { finish(QList<Item> { item }); }, parent);
        row->setObjectName(QStringLiteral("sheetRow"));
        row->setMinimumHeight(48);
        auto* layout = box::row(row, { 16, 8, 16, 8 }, 16);
        // The builder is optional and may also return null; in both cases the row begins with its
        // label.
        if (m_spec.leading)
            if (QWidget* lead = m_spec.leading(item, row)) {
                // Lets a tap on the leading widget reach the row beneath it.
                lead->setAttribute(Qt::WA_TransparentForMouseEvents);
                layout->addWidget(lead);
            }
        auto* label = new QLabel(shown_text::forLabel(m_spec.labelOf(item)), row);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("sheetRowLabel"));
        // A long choice wraps within the sheet rather than widening it.
        label->setWordWrap(true);
        TextStyle style = AppTextStyle::text16StyleW400().withColor(tokens::color(tokens::kTextOnSurface));
        // The default colour stays when there is no colour function or when it returns nothing for
        // this item.
        if (m_spec.titleColor)
            if (auto c = m_spec.titleColor(item))
                style = style.withColor(*c);
        style.applyTo(label);
        layout->addWidget(label, 1);
        return row;
    }

    QWidget* multiRow(const Item& item, QWidget* parent)
    {
        auto* box = new SheetCheckRow(m_spec.labelOf(item), parent);
        box->setObjectName(QStringLiteral("sheetCheckRow"));
        box->setMinimumHeight(48);
        box->setCursor(Qt::PointingHandCursor);
        box->setContentsMargins(16, 0, 16, 0);
        AppTextStyle::text16StyleW400().withColor(tokens::color(tokens::kTextOnSurface)).applyTo(box);
        // Set before the connection below is made. The other way round, checking a preselected row
        // would emit toggled() and toggle() would remove that item from the selection.
        box->setChecked(indexIn(m_selection, item) >= 0);
        connect(box, &QCheckBox::toggled, this, [this, item](bool) { toggle(item); });
        return box;
    }

    // Declared before m_visible, whose initializer copies the items out of it; members are
    // initialized in declaration order.
    sheet_detail::ListSpec m_spec;
    core::OneShot<Result> m_shot;
    QList<Item> m_visible;
    QList<Item> m_selection;
    Result m_result;
    AppTextField* m_search = nullptr;
    QWidget* m_busy;
    compact_list::FailureLine m_failure;
    QScrollArea* m_scroll;
    QTimer* m_timer = new QTimer(this);
    QString m_pendingQuery;
    quint64 m_searchGeneration = 0;
};

// Completes `shot` with `value` from the event loop, never from inside the
// click or close that produced it.
template <class T> void completeLater(core::OneShot<T> shot, T value)
{
    // The application object serves as context instead of the view, which may already be destroyed
    // when the queued call runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [shot, value = std::move(value)]() mutable { shot.complete(std::move(value)); },
        Qt::QueuedConnection);
}

// Gives closeCustom() a type to recognise while climbing the parent chain, and a place to leave
// the result for the close handler.
class CustomSheetView : public QWidget {
public:
    std::optional<QVariant> result;
};

int hostHeight()
{
    OverlayHost* host = OverlayHost::instance();
    return host ? host->height() : 0;
}

} // namespace

namespace sheet_detail {

QCoro::Task<std::optional<QList<Item>>> showList(ListSpec spec)
{
    // Without rows or without a host there is nothing to show, so the caller gets the same answer
    // as for a dismissed sheet.
    if (spec.items.isEmpty() || !OverlayHost::instance())
        co_return std::nullopt;
    core::OneShot<Result> shot;
    // Read before the spec is moved into the view on the next line.
    const double factor = spec.heightFactor;
    auto* view = new ListSheetView(std::move(spec), shot);
    BottomSheetOptions options;
    options.height = CustomBottomSheet::listSheetHeight(hostHeight(), factor);
    BottomSheetFrame* frame = BottomSheetFrame::open(view, options);
    if (!frame)
        co_return std::nullopt;
    // With the view as context, the connection ends when the view is destroyed, so the lambda
    // cannot run on a dangling pointer.
    QObject::connect(
        frame->layer(), &OverlayLayer::aboutToClose, view, [view, shot] { completeLater(shot, view->takeResult()); });
    co_return co_await shot.wait();
}

} // namespace sheet_detail

QCoro::Task<std::optional<QVariant>> CustomBottomSheet::showCustom(QWidget* child, QString title, double heightFactor)
{
    if (!OverlayHost::instance()) {
        // The call takes charge of `child` even when no sheet can be shown, so the caller must not
        // use or delete it afterwards.
        delete child;
        co_return std::nullopt;
    }
    core::OneShot<std::optional<QVariant>> shot;
    auto* view = new CustomSheetView;
    view->setObjectName(QStringLiteral("customSheet"));
    auto* column = box::column(view, { 16, 16, 16, 16 }, 12);
    column->addWidget(titleLabel(title, view));
    auto* box = new QWidget(view);
    box->setObjectName(QStringLiteral("customSheetContent"));
    // The factor sizes the content alone: a host height of 800 and a factor of 0.6 give 480.
    // Title, spacing and margins are added on top, unlike in the list sheets, where the factor
    // covers the whole sheet.
    box->setFixedHeight(int(hostHeight() * heightFactor));
    auto* boxLayout = box::column(box, { 0, 0, 0, 0 });
    boxLayout->addWidget(child);
    column->addWidget(box);
    BottomSheetOptions options;
    // Measured after title and content are in the layout, since the hint depends on them, and
    // limited to the host's height.
    options.height = std::min(hostHeight(), view->sizeHint().height());
    BottomSheetFrame* frame = BottomSheetFrame::open(view, options);
    if (!frame)
        co_return std::nullopt;
    QObject::connect(frame->layer(), &OverlayLayer::aboutToClose, view,
        [view, shot] { completeLater(shot, std::move(view->result)); });
    co_return co_await shot.wait();
}

void CustomBottomSheet::closeCustom(QWidget* from, std::optional<QVariant> result)
{
    // Starts at `from` itself and stops at the nearest custom sheet view, so the result is in
    // place before the dismissal below triggers the close handler. If no such view is found, an
    // enclosing frame is still dismissed, but without the result.
    for (QWidget* w = from; w; w = w->parentWidget()) {
        if (auto* view = dynamic_cast<CustomSheetView*>(w)) {
            view->result = std::move(result);
            break;
        }
    }
    if (auto* frame = BottomSheetFrame::enclosing(from))
        frame->dismiss();
}

int CustomBottomSheet::listSheetHeight(int windowHeight, double heightFactor, int keyboardHeight)
{
    const int ceiling = int(windowHeight * heightFactor);
    // std::clamp needs its lower bound not to exceed the upper one, so a ceiling under 200 is
    // returned directly and the keyboard is ignored: 400 at 0.4 gives 160.
    if (ceiling < 200)
        return ceiling;
    // A window of 800 at 0.4 has a ceiling of 320. A keyboard of 50 leaves 270, while one of 200
    // would leave 120 and is raised to 200.
    return std::clamp(ceiling - keyboardHeight, 200, ceiling);
}
