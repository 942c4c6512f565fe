/*
 * Draws the closed dropdown box, opens its floating panel of rows and shows validation messages
 * under the field when it sits in a form. On opening, the field takes a snapshot of labels,
 * selection flags and a choose function from its subclass and hands it to a panel pushed onto the
 * overlay host. A click or Return in the panel sends the item's index back through that choose
 * function, then closes the layer. In remote mode the typed text goes to the caller instead, whose
 * answers come in through the field's setters, and `refreshBox` queues them for the open panel.
 * `m_layer` alone says whether the panel is open, and the layer's `aboutToClose` clears it.
 */
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "utils/shown_text.h"

#include "common_widgets/app_text_field/bare_input.h"
#include "common_widgets/app_text_field/input_decorations.h"
#include "common_widgets/app_text_field/outline_frame.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "utils/design_tokens.h"
#include "utils/search_rank.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int kFieldHeight = 44;
constexpr int kGapToField = 4;
constexpr int kTextSize = 13;

QFont sizedFont(int px, int weight = 400)
{
    TextStyle s;
    s.pixelSize = px;
    s.weight = weight;
    return s.font();
}

// Changes the palette of this one widget. Both roles are set because labels draw with WindowText
// while input widgets draw with Text.
void setTextColor(QWidget* w, QRgb argb)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, tokens::color(argb));
    p.setColor(QPalette::Text, tokens::color(argb));
    w->setPalette(p);
}

// One row of the open panel. Hovered or reached with the arrow keys, it
// is highlighted; Return then chooses it as a click does.
class DropdownRow : public QWidget {
public:
    DropdownRow(const QString& label, bool selected, std::function<void()> onClick,
        std::function<void(DropdownRow*)> onHover, QWidget* parent)
        : QWidget(parent)
        , m_selected(selected)
        , m_onClick(std::move(onClick))
        , m_onHover(std::move(onHover))
    {
        setObjectName(QStringLiteral("dropdownRow"));
        setCursor(Qt::PointingHandCursor);
        auto* row = box::row(this, { 12, 10, 12, 10 }, 8);
        m_label = new QLabel(label, this);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setObjectName(QStringLiteral("dropdownRowLabel"));
        m_label->setTextFormat(Qt::PlainText);
        m_label->setFont(sizedFont(kTextSize, selected ? 600 : 400));
        setTextColor(m_label, selected ? tokens::kBrandBlue : tokens::kTextOnSurface);
        row->addWidget(m_label, 1);
        if (selected)
            row->addWidget(new MaterialIcon(QStringLiteral("check"), 16, tokens::color(tokens::kBrandBlue), this));
    }
    QString label() const { return m_label->text(); }
    bool isSelected() const { return m_selected; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool on)
    {
        if (m_highlighted == on)
            return;
        m_highlighted = on;
        setProperty("highlighted", on);
        update();
    }
    // Mouse and keyboard both end here. The callback may close the panel this row sits in, so
    // nothing touches the row after the call.
    void choose()
    {
        if (m_onClick)
            m_onClick();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A row neither selected nor highlighted paints no background of its own.
        if (!m_selected && !m_highlighted)
            return;
        QPainter p(this);
        QColor fill = tokens::color(m_selected ? tokens::kSelectedRow : tokens::kSurfaceMuted);
        // The selected fill wins over the highlight fill, so a row that is both gets its
        // brightness divided by 1.04 to keep the highlight visible on it.
        if (m_selected && m_highlighted)
            fill = fill.darker(104);
        p.fillRect(rect(), fill);
    }
    // The row does not highlight itself: the panel does, so that mouse and arrow keys move one
    // shared highlight. Nothing happens on leaving, so the last hovered row stays highlighted and
    // Return chooses it.
    void enterEvent(QEnterEvent*) override
    {
        if (m_onHover)
            m_onHover(this);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Choosing waits for the release, and only inside the row: a press dragged off the row
        // before letting go chooses nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            choose();
    }

private:
    bool m_selected;
    bool m_highlighted = false;
    QLabel* m_label;
    std::function<void()> m_onClick;
    std::function<void(DropdownRow*)> m_onHover;
};

} // namespace

// The small arrow of the closed box; turns half a turn while the panel is open.
class DropdownArrow : public QWidget {
public:
    explicit DropdownArrow(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(18, 18);
        m_turn = new QVariantAnimation(this);
        m_turn->setDuration(150);
        connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_angle = v.toDouble();
            update();
        });
    }
    // The turn starts from the current angle, so a close halfway through opening runs from about
    // 90 degrees back to 0 without a jump, still over the full 150 ms.
    void setOpen(bool open)
    {
        m_turn->stop();
        m_turn->setStartValue(m_angle);
        // Both ends are doubles, as QVariantAnimation interpolates only between values of one
        // type.
        m_turn->setEndValue(open ? 180.0 : 0.0);
        m_turn->start();
    }
    double angle() const { return m_angle; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The origin moves to the centre (9, 9 in the 18 px square), turns there and moves back.
        // Without the two shifts the arrow would swing around its top left corner.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(m_angle);
        p.translate(-width() / 2.0, -height() / 2.0);
        icons::paint(p, rect(), QStringLiteral("keyboard_arrow_down"), tokens::color(tokens::kSecondaryGrey));
    }

private:
    QVariantAnimation* m_turn;
    double m_angle = 0;
};

namespace {

// The floating card: the search box and the filtered rows.
// Searched remotely: what the panel asks of its field's caller.
struct DropdownRemote {
    // A set `search` is what makes the panel remote: it turns the local ranking off, and the other
    // three members count only with it.
    std::function<void(const QString&)> search;
    std::function<void()> more;
    bool loading = false;
    QString failure;
};

// `m_labels` and `m_selected` run in parallel, and their index is what `m_onSelect` receives.
// Filtering reorders the shown rows but not that index, while the highlight counts shown rows.
class DropdownPanel : public QWidget {
public:
    using Remote = DropdownRemote;

    DropdownPanel(int panelWidth, int maxHeight, const QString& searchHint, QStringList labels, QList<bool> selected,
        std::function<void(int)> onSelect, Remote remote = {}, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_labels(std::move(labels))
        , m_selected(std::move(selected))
        , m_onSelect(std::move(onSelect))
        , m_maxHeight(maxHeight)
        , m_remote(std::move(remote))
    {
        setObjectName(QStringLiteral("dropdownPanel"));
        setFixedWidth(panelWidth);
        // The margins add 12 px each way (6 + 6 across, 4 + 8 down). The width passed in already
        // includes them, `rebuildRows` adds them to the height, and the placement in `open`
        // subtracts them to line the card up with the field.
        auto* outer = box::column(this, { 6, 4, 6, 8 }); // room for the shadow
        m_card = new OutlineFrame(this);
        m_card->setFill(Qt::white);
        m_card->setRadius(8);
        m_card->setBorder(FieldBorder::side(tokens::kPanelBorder));
        auto* shadow = new QGraphicsDropShadowEffect(m_card);
        shadow->setBlurRadius(12);
        shadow->setOffset(0, 2);
        shadow->setColor(tokens::color(tokens::kShadowMedium));
        m_card->setGraphicsEffect(shadow);
        outer->addWidget(m_card);

        auto* column = box::column(m_card, { 8, 8, 8, 0 }, 4);

        m_search
            = bareInput(QStringLiteral("dropdownSearch"), sizedFont(kTextSize), tokens::color(tokens::kTextOnSurface));
        m_search->setPlaceholderText(searchHint);
        InputDecoration dec;
        dec.prefixIcon = QStringLiteral("search");
        dec.isDense = true;
        dec.contentPadding = QMargins(8, 6, 8, 6);
        dec.borderRadius = 6;
        dec.border = FieldBorder::side(tokens::kPanelBorder);
        dec.focusedBorder = FieldBorder::side(tokens::kBrandBlue, 1.4);
        auto* decorated = new InputDecorator(m_search, dec, m_card);
        column->addWidget(decorated);

        m_scroll = new QScrollArea(m_card);
        m_scroll->setObjectName(QStringLiteral("dropdownRows"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->viewport()->setAutoFillBackground(false);
        m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        column->addWidget(m_scroll, 1);

        // `textEdited` reports only the user's typing, not text set by code. The query is kept as
        // typed and trimmed where it is used.
        connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
            m_query = text;
            if (m_remote.search)
                m_searchRest.start(); // the server filters, once the typing rests
            else
                rebuildRows();
        });
        if (m_remote.search) {
            // Each edit restarts the one timer, so "a", "ab", "abc" typed less than 400 ms apart
            // send a single search for "abc".
            m_searchRest.setSingleShot(true);
            m_searchRest.setInterval(400);
            connect(&m_searchRest, &QTimer::timeout, this, [this] { m_remote.search(m_query.trimmed()); });
            // The end of the rows asks for the next page.
            connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
                // With a maximum of 500 the next page is asked for from 476 on, again at each
                // value change there, so `more` can run several times for one page. The test for a
                // positive value keeps a list that does not scroll from asking.
                if (m_remote.more && value > 0 && value >= m_scroll->verticalScrollBar()->maximum() - 24)
                    m_remote.more();
            });
        }
        m_search->installEventFilter(this);
        // `onHeightChanged` is still unset here, so the first build only fixes the height; the
        // host places the panel afterwards.
        rebuildRows();
        // The panel has no parent yet and is not shown, so the focus waits for the event loop,
        // after `open` has pushed it. With the panel as context, the call is dropped if the panel
        // dies first.
        QTimer::singleShot(0, this, [this] { m_search->setFocus(Qt::OtherFocusReason); });
    }

    QLineEdit* search() const { return m_search; }

    // The rows of the caller's latest answer (a remote search), the scroll kept.
    void setRows(
        QStringList labels, QList<bool> selected, std::function<void(int)> onSelect, bool loading, QString failure)
    {
        // Labels, flags and the select function change together, so an index always refers to the
        // items it was built from. The typed query stays, while the highlight is lost in the
        // rebuild.
        m_labels = std::move(labels);
        m_selected = std::move(selected);
        m_onSelect = std::move(onSelect);
        m_remote.loading = loading;
        m_remote.failure = std::move(failure);
        // Read before the rebuild, because replacing the scroll area's widget sends the bar back
        // to the start.
        const int kept = m_scroll->verticalScrollBar()->value();
        rebuildRows();
        m_scroll->verticalScrollBar()->setValue(kept);
    }
    // Re-anchors the panel after the rows changed its height.
    std::function<void()> onHeightChanged;

protected:
    // The keys stay in the search box: arrows move the highlight over the
    // shown rows, Return chooses the highlighted row or, with none, the first.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses of the search box are looked at. Returning true keeps the handled keys
        // from the line edit; all others reach it, so typing goes on as usual.
        if (watched != m_search || event->type() != QEvent::KeyPress)
            return QWidget::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Down:
            moveHighlight(1);
            return true;
        case Qt::Key_Up:
            moveHighlight(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // `value` gives a null pointer outside the list, so Return over "No results" or
            // "Loading…" chooses nothing but is still consumed.
            DropdownRow* row = m_highlight >= 0 ? m_rows.value(m_highlight) : m_rows.value(0);
            if (row)
                row->choose();
            return true;
        }
        default:
            return QWidget::eventFilter(watched, event);
        }
    }

private:
    // An index of -1, or one past the end, finds no row, so the first highlight needs no special
    // case and -1 merely clears the old one.
    void setHighlight(int index)
    {
        if (DropdownRow* old = m_rows.value(m_highlight))
            old->setHighlighted(false);
        m_highlight = index;
        if (DropdownRow* row = m_rows.value(index)) {
            row->setHighlighted(true);
            m_scroll->ensureWidgetVisible(row, 0, 0);
        }
    }

    void moveHighlight(int step)
    {
        if (m_rows.isEmpty())
            return;
        // With no highlight, Down starts at the first row and Up at the last. After that it stops
        // at the ends rather than wrapping: with three rows, Down on index 2 stays on 2.
        const int next = m_highlight < 0 ? (step > 0 ? 0 : int(m_rows.size()) - 1)
                                         : std::clamp(m_highlight + step, 0, int(m_rows.size()) - 1);
        setHighlight(next);
    }

    void rebuildRows()
    {
        const QString q = m_query.trimmed();
        auto* body = new QWidget;
        body->setAutoFillBackground(false);
        auto* rows = box::column(body, { 0, 4, 0, 4 }, 0);
        // Cleared before `setWidget` below destroys the old rows, so neither the list nor the
        // highlight refers to a deleted row.
        m_rows.clear();
        m_highlight = -1;
        // A failed remote search says why, over the rows it kept.
        const bool loading = m_remote.search && m_remote.loading;
        // A reason is held back while a new search loads, so a retry does not show the old failure
        // beside it.
        const bool failed = m_remote.search && !loading && !m_remote.failure.isEmpty();
        if (failed) {
            auto* reason = new QLabel(m_remote.failure, body);
            reason->setObjectName(QStringLiteral("dropdownFailure"));
            reason->setTextFormat(Qt::PlainText);
            reason->setWordWrap(true);
            reason->setContentsMargins(8, 6, 8, 6);
            reason->setFont(sizedFont(kTextSize));
            setTextColor(reason, tokens::kErrorRed);
            rows->addWidget(reason);
        }
        // Searched here: the labels that match whole or by their start first.
        QList<int> shown;
        // A remote list is shown whole and in the caller's order even with a query typed: ranking
        // it here could hide rows the server matched in its own way.
        if (m_remote.search || q.isEmpty()) {
            for (int i = 0; i < m_labels.size(); ++i)
                shown.append(i);
        } else {
            shown = search_rank::ranked(m_labels, q);
        }
        for (const int i : std::as_const(shown)) {
            // Each row keeps `i`, its place in `m_labels`, for choosing, but finds its place in
            // `m_rows` at hover time. If labels 4 and 1 are shown in that order, the top row
            // reports 4 and highlights as 0.
            auto* row = new DropdownRow(
                m_labels.at(i), m_selected.value(i), [this, i] { m_onSelect(i); },
                [this](DropdownRow* hovered) { setHighlight(int(m_rows.indexOf(hovered))); }, body);
            rows->addWidget(row);
            m_rows.append(row);
        }
        // The loading text appears only when there are no rows. While a further page loads, the
        // earlier rows stay and nothing is added.
        if (m_rows.isEmpty() && !failed) {
            rows->setContentsMargins(0, 20, 0, 20);
            auto* none = new QLabel(loading ? QStringLiteral("Loading\u2026") : QStringLiteral("No results"), body);
            none->setObjectName(loading ? QStringLiteral("dropdownLoading") : QStringLiteral("dropdownNoResults"));
            none->setAlignment(Qt::AlignCenter);
            none->setFont(sizedFont(kTextSize));
            setTextColor(none, tokens::kSecondaryGrey);
            rows->addWidget(none);
        }
        // Takes up spare height when the body is stretched to the viewport, so the rows keep their
        // height and stay at the top.
        rows->addStretch();
        // The scroll area deletes its former body, rows included. A rebuild run from a row's own
        // click would destroy that row inside its handler, which is why the field queues its calls
        // to `setRows`.
        m_scroll->setWidget(body);
        // As high as the content, at most the limit.
        const int searchHeight = m_search->parentWidget()->sizeHint().height();
        // Added to the two parts are the 4 px between them, the card's 8 px top margin and the 12
        // px of shadow room. A body of 100 and a search box of 30 make 154; with a limit of 320
        // the panel stops at 332 and the rows scroll.
        const int content = body->sizeHint().height() + searchHeight + 4 + 8 + 12;
        setFixedHeight(std::min(content, m_maxHeight + 12));
        // Comes after the height is fixed, since the placement reads the panel's height.
        if (onHeightChanged)
            onHeightChanged();
    }

    QStringList m_labels;
    QList<bool> m_selected;
    std::function<void(int)> m_onSelect;
    int m_maxHeight;
    QString m_query;
    QList<DropdownRow*> m_rows; // the shown rows, in order
    int m_highlight = -1;
    OutlineFrame* m_card;
    QLineEdit* m_search;
    QScrollArea* m_scroll;
    Remote m_remote;
    // Dies with the panel, so a search still waiting when the panel is destroyed is never sent.
    QTimer m_searchRest;
};

} // namespace

DropdownOpening planDropdownOpening(int fieldTop, int fieldHeight, int windowHeight)
{
    const int below = windowHeight - (fieldTop + fieldHeight);
    DropdownOpening o;
    // The panel goes up only if there is less than 240 px below and more above. At top 500, height
    // 44, window 600, 56 px remain below, so it opens upwards with 484 cut to 320. At top 300 in
    // the same window, 256 remain, so it opens down with 240.
    o.upwards = below < 240 && fieldTop > below;
    o.maxHeight = std::clamp((o.upwards ? fieldTop : below) - 16, 140, 320);
    return o;
}

SearchableDropdownFieldBase::SearchableDropdownFieldBase(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("searchableDropdownField"));
    setFixedHeight(kFieldHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = box::row(this, { 0, 0, 0, 0 });
    m_box = new OutlineFrame(this);
    m_box->setFill(Qt::white);
    m_box->setRadius(6);
    // Holds for the box's children too, so a press on the text or arrow lands on the field itself,
    // whose `mousePressEvent` opens the panel.
    m_box->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_box);
    auto* row = box::row(m_box, { 12, 0, 12, 0 }, 6);
    m_text = new QLabel(m_box);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setObjectName(QStringLiteral("dropdownText"));
    m_text->setFont(sizedFont(kTextSize));
    // The label's text has no say in the width: a long choice is cut to fit instead of widening
    // the field.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_text, 1);
    m_text->installEventFilter(this);
    m_arrow = new DropdownArrow(m_box);
    row->addWidget(m_arrow);
    // Not `refreshBox`, which calls `valueLabel` and `itemCount`: they are pure virtual and no
    // subclass exists yet at this point. The subclass calls it from its own constructor.
    refreshOutline();
}

SearchableDropdownFieldBase::~SearchableDropdownFieldBase()
{
    // The panel was pushed to the overlay host and is no child of the field, so it has to be
    // closed here or it could outlast it.
    if (m_layer)
        m_layer->close();
}

void SearchableDropdownFieldBase::setHintText(const QString& hint)
{
    m_hint = hint;
    refreshBox();
}

void SearchableDropdownFieldBase::setSearchHint(const QString& hint)
{
    // Read when a panel is built, so a panel already open keeps its old hint.
    m_searchHint = hint;
}

void SearchableDropdownFieldBase::setFieldEnabled(bool enabled)
{
    // A flag of the field's own, apart from QWidget's enabled state. It blocks opening but does
    // not close an open panel.
    m_enabled = enabled;
    refreshBox();
}

void SearchableDropdownFieldBase::setHasError(bool hasError)
{
    m_hasError = hasError;
    refreshOutline();
}

bool SearchableDropdownFieldBase::isInteractive() const
{
    // A remote field may be opened while empty, since opening is what first asks for its items.
    return m_enabled && (itemCount() > 0 || m_remoteSearch);
}

void SearchableDropdownFieldBase::setRemoteSearch(
    std::function<void(const QString& text)> search, std::function<void()> more)
{
    // An open panel holds copies of the functions it was opened with; new ones take effect at the
    // next opening. An empty `search` returns the field to filtering its own items.
    m_remoteSearch = std::move(search);
    m_remoteMore = std::move(more);
    refreshBox();
}

void SearchableDropdownFieldBase::setRemoteLoading(bool loading)
{
    m_remoteLoading = loading;
    refreshBox();
}

void SearchableDropdownFieldBase::setRemoteFailure(const QString& reason)
{
    m_remoteFailure = reason;
    refreshBox();
}

bool SearchableDropdownFieldBase::isOpen() const
{
    return !m_layer.isNull();
}

QString SearchableDropdownFieldBase::shownText() const
{
    // The full text, before any cutting. The hint stands in only for a missing value: a value
    // whose label is empty shows as empty.
    return valueLabel().value_or(m_hint);
}

bool SearchableDropdownFieldBase::showsHint() const
{
    return !valueLabel().has_value();
}

QWidget* SearchableDropdownFieldBase::panel() const
{
    return m_layer ? m_layer->content() : nullptr;
}

void SearchableDropdownFieldBase::refreshBox()
{
    const QString text = shownText();
    // The floor of 20 px covers the time before the first layout, when the label has no useful
    // width; the resize that follows cuts the text again.
    m_text->setText(shown_text::elided(m_text->fontMetrics(), text, Qt::ElideRight, std::max(20, m_text->width())));
    m_text->setToolTip(QString());
    setTextColor(m_text, showsHint() ? tokens::kSecondaryGrey : tokens::kTextOnSurface);
    setCursor(isInteractive() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    refreshOutline();
    // An open panel over a remote search shows the newest rows, once the
    // event that changed them (a row's own click among them) is over.
    if (m_remoteSearch && m_layer)
        QTimer::singleShot(0, this, [this] {
            // Looked up when the timer fires, because the panel may have closed since the call was
            // queued.
            auto* open = m_layer ? dynamic_cast<DropdownPanel*>(m_layer->content()) : nullptr;
            if (!open)
                return;
            // Also taken only now: if a caller sets items, loading and failure in one go, three
            // updates are queued and each shows the final state.
            Snapshot s = snapshot();
            // The choice runs the caller's code, which may delete this field, so the guarded
            // pointer is checked before closing.
            QPointer<SearchableDropdownFieldBase> self(this);
            auto choose = s.choose;
            open->setRows(
                s.labels, s.selected,
                [self, choose](int index) {
                    choose(index);
                    if (self)
                        self->close();
                },
                m_remoteLoading, m_remoteFailure);
        });
}

void SearchableDropdownFieldBase::refreshOutline()
{
    // An error outranks the open state: the border stays red while the panel is open.
    if (m_hasError)
        m_box->setBorder(FieldBorder::side(tokens::kErrorRed, 1.4));
    else if (isOpen())
        m_box->setBorder(FieldBorder::side(tokens::kBrandBlue, 1.4));
    else
        m_box->setBorder(FieldBorder::side(tokens::kFieldBorder, 1));
}

void SearchableDropdownFieldBase::toggle()
{
    if (isOpen())
        close();
    else
        open();
}

// Does nothing without a host, while hidden or without width, or when not interactive. The remote
// search is asked last, once `m_layer` is set, so that even an answer given at once reaches the
// panel through `refreshBox`.
void SearchableDropdownFieldBase::open()
{
    OverlayHost* host = OverlayHost::instance();
    if (!host || !isVisible() || width() <= 0 || !isInteractive())
        return;
    const QPoint top = mapTo(window(), QPoint(0, 0));
    // Direction and limit are settled once per opening. A panel whose rows change keeps its side
    // of the field.
    m_opening = planDropdownOpening(top.y(), height(), window()->height());
    Snapshot s = snapshot();
    QPointer<SearchableDropdownFieldBase> self(this);
    auto choose = s.choose;
    DropdownPanel::Remote remote { m_remoteSearch, m_remoteMore, m_remoteLoading, m_remoteFailure };
    auto* panel = new DropdownPanel(
        width() + 12, m_opening.maxHeight, m_searchHint, s.labels, s.selected,
        [self, choose](int index) {
            choose(index);
            if (self)
                self->close();
        },
        std::move(remote));
    OverlayOptions options;
    // Nothing is dimmed, yet the barrier still catches a click outside and closes the panel.
    options.barrierOpacity = 0;
    options.dismissOnBarrier = true;
    options.placement = [self](const QRect& area, QWidget* content) {
        if (!self || !self->isVisible())
            return QRect();
        OverlayHost* h = OverlayHost::instance();
        // The host is a sibling of the page, not an ancestor: map through the screen.
        const QPoint topLeft = h ? h->mapFromGlobal(self->mapToGlobal(QPoint(0, 0))) : QPoint();
        const QSize size(content->width(), content->height());
        // 6 px of the panel's width is its shadow margin on each side.
        QRect r(QPoint(topLeft.x() - 6, 0), size);
        // The shadow room is taken back out so that the card itself keeps the gap. Upwards from a
        // field top of 500, the panel ends at 504 and the card 8 px earlier, at 496. Downwards
        // from a top of 100, the panel starts at 144 and the card at 148, 4 px under the field's
        // edge.
        if (self->m_opening.upwards)
            r.moveBottom(topLeft.y() - kGapToField + 8);
        else
            r.moveTop(topLeft.y() + self->height() + kGapToField - 4);
        Q_UNUSED(area);
        return r;
    };
    auto place = options.placement;
    // A height change alone leaves the top in place, so an upward panel shrinking from 300 to 200
    // px would end 100 px short of the field. Placing it again keeps its bottom there. Until the
    // host gives the panel a parent there is nothing to place it in.
    panel->onHeightChanged = [panel, place] {
        if (panel->parentWidget())
            panel->setGeometry(place(panel->parentWidget()->rect(), panel));
    };
    m_layer = host->push(panel, options);
    // The field resets here and not in `close`, so a click on the barrier leaves it in the same
    // state as its own closing.
    connect(m_layer, &OverlayLayer::aboutToClose, this, [this] {
        // Cleared first, because `refreshOutline` reads it through `isOpen` and would otherwise
        // keep the blue border.
        m_layer = nullptr;
        m_arrow->setOpen(false);
        refreshOutline();
    });
    m_arrow->setOpen(true);
    refreshOutline();
    // A remote list is asked afresh for the panel, with no search yet.
    if (m_remoteSearch)
        m_remoteSearch(QString());
}

void SearchableDropdownFieldBase::close()
{
    if (m_layer)
        m_layer->close();
}

void SearchableDropdownFieldBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isInteractive())
        toggle();
    QWidget::mousePressEvent(event);
}

void SearchableDropdownFieldBase::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (isInteractive() && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        toggle();
        return;
    }
    // Down only opens: with the panel open it is consumed without effect, where Space and Return
    // would close it.
    if (isInteractive() && key == Qt::Key_Down) {
        if (!isOpen())
            open();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SearchableDropdownFieldBase::eventFilter(QObject* watched, QEvent* event)
{
    // The text is cut to its label's width: a new width cuts it again.
    if (watched == m_text && event->type() == QEvent::Resize)
        refreshBox();
    return QWidget::eventFilter(watched, event);
}

void SearchableDropdownFieldBase::hideEvent(QHideEvent* event)
{
    // Hiding a parent page arrives here too. The panel lives in the overlay host and would
    // otherwise stay over whatever is shown next.
    close();
    QWidget::hideEvent(event);
}

SearchableDropdownFormFieldBase::SearchableDropdownFormFieldBase(AppForm* form, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
{
    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    m_errorLabel = new QLabel(this);
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setObjectName(QStringLiteral("dropdownError"));
    m_errorLabel->setContentsMargins(2, 6, 0, 0);
    TextStyle s;
    s.pixelSize = 11.5;
    s.color = tokens::color(tokens::kErrorRed);
    s.applyTo(m_errorLabel);
    // Hidden, it takes no room in the column. The subclass later inserts the field at index 0,
    // above it.
    m_errorLabel->hide();
    column->addWidget(m_errorLabel);
    // The subclass is not built yet, so its `validate` and `fieldBase` cannot be reached from
    // within this call.
    if (m_form)
        m_form->addField(this);
}

SearchableDropdownFormFieldBase::~SearchableDropdownFormFieldBase()
{
    // The guarded pointer is null if the form was destroyed first, and then there is nothing to
    // leave.
    if (m_form)
        m_form->removeField(this);
}

void SearchableDropdownFormFieldBase::resetValidation()
{
    showError(std::nullopt);
}

void SearchableDropdownFormFieldBase::showError(std::optional<QString> error)
{
    // Only the presence of a message counts: an empty string still shows the label and the red
    // border, while nullopt clears both.
    m_error = std::move(error);
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());
    // `fieldBase` is null until the subclass has created its field.
    if (auto* f = fieldBase())
        f->setHasError(m_error.has_value());
}

void SearchableDropdownFormFieldBase::notifyFormChanged()
{
    // The subclass calls this last, after storing the choice and checking a shown message again,
    // so a listener reads the new value. Without a form nothing is sent.
    if (m_form)
        Q_EMIT m_form->changed();
}
