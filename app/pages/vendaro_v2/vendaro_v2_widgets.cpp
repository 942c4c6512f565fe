/*
 * Supplies the widgets and helpers from which list pages are put together: date texts, chips, a
 * filter sheet, tappable cards and a card list with its loading and empty states. The filter sheet
 * works on its own copy of the controller's choice and writes back when Apply or Reset all is
 * tapped. A CardList is refilled in a fixed order: clear(), then add() for the cards, then
 * finish(), which picks the page of the stack to show. Sheets and full pages go through small open
 * and close helpers, so callers don't deal with the overlay classes themselves.
 */
#include "pages/vendaro_v2/vendaro_v2_widgets.h"

#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "common_widgets/elided_label/elided_label.h"
#include "pages/shared/email_ui.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vendaro_ui {

namespace {

// Fixed English names, so the text doesn't vary with the system locale. The array starts at 0
// while QDate months start at 1, hence the minus one in dateText().
const char* const kMonthNames[]
    = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

} // namespace

QString dateText(const std::optional<QDate>& date)
{
    // The validity test also protects the month lookup below: an invalid QDate reports month 0,
    // which would index before the start of the array.
    if (!date || !date->isValid())
        return QStringLiteral("Select date");
    // 5 March 2024 becomes "5 Mar 2024": the day is not padded, month 3 reads index 2, and the
    // year is filled with zeros to four digits.
    return QStringLiteral("%1 %2 %3")
        .arg(date->day())
        .arg(QLatin1String(kMonthNames[date->month() - 1]))
        .arg(date->year(), 4, 10, QLatin1Char('0'));
}

std::optional<QDate> localDay(const std::optional<QDateTime>& at)
{
    if (!at)
        return std::nullopt;
    // The conversion to local time has to come before the date is taken. At two hours ahead of
    // UTC, 22:30 UTC on 4 May is already 5 May.
    return app_clock::local(*at).date();
}

// Only a count of exactly 1 takes the singular, so zero reads "0 leads" when the two words are
// "lead" and "leads".
QString counted(qsizetype count, const QString& one, const QString& many)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

// "anna" gives "A". An empty name gives "?", so there is something to draw in its place.
QString initialOf(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

// A tap runs onTap but doesn't flip the chip by itself. The owner decides what is selected and
// reports it through setSelected(), which lets a group of chips act as a single choice.
FilterChip::FilterChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent)
    : TapRow(std::move(onTap), parent)
    , m_label(label)
    , m_selected(selected)
{
    setObjectName(QStringLiteral("vendaroChip:") + label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
}

void FilterChip::setSelected(bool selected)
{
    // Owners may call this on a whole group after each tap; chips whose state stays the same skip
    // the repaint.
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void FilterChip::setLabel(const QString& label)
{
    m_label = label;
    // The width comes from the label, so the layout must ask for the size hint again; update()
    // alone would repaint the new text at the old width.
    updateGeometry();
    update();
}

QSize FilterChip::sizeHint() const
{
    // Measured at weight 600, the heavier of the two weights paintEvent() uses, so selecting a
    // chip doesn't change its width and shift its neighbours. A text 40 px wide gives a chip of 68
    // by 32, with 14 px free on either side.
    const QFontMetrics fm(dt::font(13, 600));
    return { fm.horizontalAdvance(m_label) + 28, 32 };
}

void FilterChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset is half of the 1.2 px pen. An outline is drawn centred on its path, so without the
    // inset its outer half would be cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    if (m_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kBrandBlue));
    } else {
        p.setPen(QPen(tokens::color(tokens::kBorderGrey), 1.2));
        p.setBrush(Qt::white);
    }
    // A radius of half the height gives fully round ends: at 32 px the inset rectangle is 30.8
    // high and the radius 15.4.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setFont(dt::font(13, m_selected ? 600 : 500));
    p.setPen(m_selected ? QColor(Qt::white) : tokens::color(tokens::kSecondaryGrey));
    p.drawText(rect(), Qt::AlignCenter, m_label);
}

// The label is passive; the small cross carries the callback. The queued call has the application
// as its context, so it still runs if the chip is destroyed before its turn. onRemove must
// therefore guard whatever it captures, as dateFilterChip() does.
QWidget* activeFilterChip(const QString& label, std::function<void()> onRemove, QWidget* parent)
{
    auto [chip, row] = dtCardBox<QHBoxLayout>(
        DtCardLook { .fill = tokens::color(tokens::kSelectedListItem), .radius = 14 }, parent, { 10, 4, 6, 4 }, 4);
    chip->setObjectName(QStringLiteral("vendaroActiveFilter:") + label);
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(email_ui::text(label, 12, 600, tokens::kBrandBlue, chip));
    // The removal rebuilds the row that holds this chip: it runs once the
    // click is over.
    auto* close = new email_ui::Clickable(
        [onRemove = std::move(onRemove)] { QMetaObject::invokeMethod(qApp, onRemove, Qt::QueuedConnection); }, chip);
    close->setObjectName(QStringLiteral("vendaroRemoveFilter"));
    close->setFixedSize(18, 18);
    close->setCursor(Qt::PointingHandCursor);
    auto* icon = box::row(close, QMargins(0, 0, 0, 0));
    icon->addWidget(new MaterialIcon(QStringLiteral("close"), 14, tokens::color(tokens::kBrandBlue), close));
    row->addWidget(close);
    return chip;
}

// Lays chips out in lines that wrap, without a QLayout. Measuring and positioning both go through
// place(), so the height reported to the parent matches where the chips really end up.
ChipFlow::ChipFlow(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// place() uses the stored chips without a null check, so a chip has to live as long as the flow.
void ChipFlow::add(QWidget* chip)
{
    chip->setParent(this);
    m_chips.append(chip);
    // Setting a parent leaves a widget hidden, so a chip added to a flow that is already on screen
    // needs an explicit show().
    chip->show();
    updateGeometry();
}

// Walks the chips from left to right and returns the height used; with apply false it only
// measures. At width 200, chips 90, 80 and 60 wide and 32 high put two on the first line. The
// third would reach 186 + 60 = 246, so it starts a new line at y 40, and the result is 72. Without
// chips the result is 0.
int ChipFlow::place(int width, bool apply) const
{
    constexpr int gap = 8;
    int x = 0, y = 0, line = 0;
    for (QWidget* c : m_chips) {
        const QSize s = c->sizeHint();
        // The test for x > 0 keeps a chip wider than the whole flow on the line it starts;
        // otherwise it would wrap away from an empty line and leave a gap above itself.
        if (x > 0 && x + s.width() > width) {
            x = 0;
            y += line + gap;
            line = 0;
        }
        if (apply)
            c->setGeometry(x, y, s.width(), s.height());
        x += s.width() + gap;
        line = std::max(line, s.height());
    }
    return y + line;
}

QSize ChipFlow::sizeHint() const
{
    int w = 0;
    for (QWidget* c : m_chips)
        w += c->sizeHint().width() + 8;
    // The preferred width is capped at 560 and the height is measured for that width. For a
    // narrower flow the height comes from heightForWidth(). The sum counts a gap after the last
    // chip too, so chips of 70 and 60 ask for 146.
    return { std::min(w, 560), place(560, false) };
}

int ChipFlow::heightForWidth(int width) const
{
    return place(width, false);
}

void ChipFlow::resizeEvent(QResizeEvent*)
{
    // Here the chips really move; the other two callers of place() only measure.
    place(width(), true);
}

DateRangeRows::DateRangeRows(std::optional<QDate> from, std::optional<QDate> to, QWidget* parent)
    : QWidget(parent)
    , m_from(from)
    , m_to(to)
{
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 8);
    // Builds one tappable row and hands its value label back through text. The lambda's reference
    // captures are used only while the constructor runs; the click handler, which lives longer,
    // captures this and isFrom by value.
    auto row = [&](const QString& label, bool isFrom, QLabel** text) {
        auto* r = new email_ui::Clickable([this, isFrom] { pick(isFrom); }, this);
        r->setObjectName(isFrom ? QStringLiteral("vendaroFromRow") : QStringLiteral("vendaroToRow"));
        r->setCursor(Qt::PointingHandCursor);
        DtCardLook look;
        look.fill = tokens::color(tokens::kShellBackground);
        look.radius = 10;
        r->setLook(look);
        auto* h = box::row(r, QMargins(12, 10, 12, 10));
        h->addWidget(email_ui::text(label, 14, 500, tokens::kSecondaryGrey, r));
        h->addStretch(1);
        *text = email_ui::text(QString(), 14, 500, tokens::kTextOnSurface, r);
        (*text)->setObjectName(isFrom ? QStringLiteral("vendaroFromText") : QStringLiteral("vendaroToText"));
        h->addWidget(*text);
        h->addWidget(new MaterialIcon(QStringLiteral("calendar_today"), 18, tokens::color(tokens::kSecondaryGrey), r));
        column->addWidget(r);
    };
    row(QStringLiteral("From"), true, &m_fromText);
    row(QStringLiteral("To"), false, &m_toText);
    // Must come after both rows exist, since refresh() writes to both labels.
    refresh();
}

void DateRangeRows::setFrom(std::optional<QDate> date)
{
    m_from = date;
    // A start later than the end drops the end: with 5 May as the end, choosing 10 May as the
    // start puts To back to "Select date". Equal dates are kept as a range of one day.
    if (m_to && m_from && *m_to < *m_from)
        m_to.reset();
    refresh();
    // Sent after the fields and labels are up to date, so a listener that reads the range back
    // sees the new values.
    Q_EMIT changed();
}

void DateRangeRows::setTo(std::optional<QDate> date)
{
    m_to = date;
    refresh();
    Q_EMIT changed();
}

void DateRangeRows::pick(bool from)
{
    const QDate today = app_clock::today();
    // The row's present date is the starting point, or today if none has been chosen.
    const QDate initial = (from ? m_from : m_to).value_or(today);
    // The picker answers later, when these rows may already be gone with their sheet, so the
    // callback tests the guard first. An answer without a date changes nothing and emits no
    // signal.
    QPointer<DateRangeRows> guard(this);
    QCoro::connect(showAppDatePicker(QDate(2020, 1, 1), initial, today), this, [guard, from](std::optional<QDate> d) {
        if (!guard || !d)
            return;
        if (from)
            guard->setFrom(*d);
        else
            guard->setTo(*d);
    });
}

// The placeholder colour tells an unset row from a chosen date. The label style has to be set on
// each pass, because a date can also go back to unset.
void DateRangeRows::refresh()
{
    m_fromText->setText(dateText(m_from));
    m_toText->setText(dateText(m_to));
    dt::setLabelStyle(m_fromText, 14, 500, tokens::color(m_from ? tokens::kTextOnSurface : tokens::kPlaceholderGrey));
    dt::setLabelStyle(m_toText, 14, 500, tokens::color(m_to ? tokens::kTextOnSurface : tokens::kPlaceholderGrey));
}

namespace {

// The Leads and Pipeline filter sheet.
class FilterSheet : public QWidget {
public:
    // Starts from the controller's current filter, copied into m_date and m_status. Chip taps
    // alter these copies, so closing the sheet without Apply leaves the controller as it was. The
    // controller must not be null, as it is read in the initialiser list.
    FilterSheet(VendaroV2Controller* c, bool withStatus)
        : m_c(c)
        , m_withStatus(withStatus)
        , m_date(c->dateFilter.peek())
        , m_status(c->leadsStatus.peek())
    {
        setObjectName(
            withStatus ? QStringLiteral("vendaroLeadsFilterSheet") : QStringLiteral("vendaroPipelineFilterSheet"));
        auto* column = box::column(this, QMargins(20, 12, 20, 20), 12);
        auto* head = new QHBoxLayout;
        head->addWidget(email_ui::text(QStringLiteral("Filters"), 18, 700, tokens::kTextOnSurface, this));
        head->addStretch(1);
        auto* reset = new email_ui::Clickable([this] { resetAll(); }, this);
        reset->setObjectName(QStringLiteral("vendaroResetAll"));
        reset->setCursor(Qt::PointingHandCursor);
        auto* rl = box::row(reset, QMargins(4, 4, 4, 4));
        rl->addWidget(email_ui::text(QStringLiteral("Reset all"), 14, 600, tokens::kBrandBlue, reset));
        head->addWidget(reset);
        column->addLayout(head);
        column->addWidget(email_ui::text(QStringLiteral("Date range"), 14, 600, tokens::kSecondaryGrey, this));
        auto* dates = new ChipFlow(this);
        for (VendaroDateFilter f : vendaroDateFilters()) {
            // The tap changes the draft and lets refresh() update the whole group, which clears
            // the previously selected chip.
            auto* chip = new FilterChip(vendaroDateFilterLabel(f), f == m_date, [this, f] {
                m_date = f;
                refresh();
            });
            m_dateChips.append({ f, chip });
            dates->add(chip);
        }
        column->addWidget(dates);
        m_range = new DateRangeRows(localDay(c->customStart.peek()), localDay(c->customEnd.peek()), this);
        column->addWidget(m_range);
        if (withStatus) {
            column->addWidget(email_ui::text(QStringLiteral("Status"), 14, 600, tokens::kSecondaryGrey, this));
            auto* statuses = new ChipFlow(this);
            // In each pair the first text is the value stored in m_status and sent to the
            // controller; the second is what the chip shows. A new status needs both.
            const QList<QPair<QString, QString>> choices { { QStringLiteral("all"), QStringLiteral("All") },
                { QStringLiteral("discovered"), QStringLiteral("Discovered") },
                { QStringLiteral("enriched"), QStringLiteral("Enriched") },
                { QStringLiteral("pending"), QStringLiteral("Pending") },
                { QStringLiteral("scheduled"), QStringLiteral("Scheduled") },
                { QStringLiteral("sent"), QStringLiteral("Sent") },
                { QStringLiteral("failed"), QStringLiteral("Failed") },
                { QStringLiteral("email_not_found"), QStringLiteral("Email-not-found") } };
            for (const auto& [value, label] : choices) {
                // The value is copied into the handler because choices is a local list that is
                // gone by the time a chip is tapped.
                auto* chip = new FilterChip(label, value == m_status, [this, value = value] {
                    m_status = value;
                    refresh();
                });
                m_statusChips.append({ value, chip });
                statuses->add(chip);
            }
            column->addWidget(statuses);
        }
        PrimaryButton::Options apply;
        apply.label = QStringLiteral("Apply");
        apply.onPressed = [this] { applyChoice(); };
        auto* button = new PrimaryButton(apply, this);
        button->setObjectName(QStringLiteral("vendaroApplyFilters"));
        column->addWidget(button);
        // Runs last because it needs m_range and the chip lists to be filled.
        refresh();
    }

private:
    // Brings the widgets in line with the draft. Without the status section the second loop has no
    // chips to visit.
    void refresh()
    {
        for (const auto& [f, chip] : m_dateChips)
            chip->setSelected(f == m_date);
        for (const auto& [value, chip] : m_statusChips)
            chip->setSelected(value == m_status);
        // The date rows show just for the custom choice. Their coming and going alters the height,
        // so adjustSize() follows.
        m_range->setVisible(m_date == VendaroDateFilter::custom);
        adjustSize();
    }
    void applyChoice()
    {
        // A custom range needs both dates. Each is sent as midnight at the start of its day, so 1
        // to 5 May goes out as 1 May 00:00 and 5 May 00:00. In other cases, including custom with
        // a date missing, m_date goes to applyFilter().
        if (m_date == VendaroDateFilter::custom && m_range->from() && m_range->to())
            m_c->applyCustom(QDateTime(*m_range->from(), QTime(0, 0)), QDateTime(*m_range->to(), QTime(0, 0)));
        else
            m_c->applyFilter(m_date);
        if (m_withStatus)
            m_c->setLeadsStatus(m_status);
        // Closing comes last, so no member is touched once the sheet has been told to go.
        closeSheet(this);
    }
    // Writes the defaults straight to the controller and closes, so no Apply is needed and the
    // draft is simply abandoned.
    void resetAll()
    {
        m_c->applyFilter(VendaroDateFilter::allTime);
        if (m_withStatus)
            m_c->setLeadsStatus(QStringLiteral("all"));
        closeSheet(this);
    }

    // A plain pointer used without checks in both handlers, so the controller has to outlive the
    // sheet.
    VendaroV2Controller* m_c;
    bool m_withStatus;
    VendaroDateFilter m_date;
    QString m_status;
    QList<QPair<VendaroDateFilter, FilterChip*>> m_dateChips;
    QList<QPair<QString, FilterChip*>> m_statusChips;
    DateRangeRows* m_range;
};

} // namespace

// With withStatus true the sheet also shows the status chips, and both Apply and Reset all write
// the leads status; otherwise that status is left untouched.
void showFilterSheet(VendaroV2Controller* controller, bool withStatus)
{
    openSheet(new FilterSheet(controller, withStatus));
}

InlineSearchBar* filterSearchBar(TextEditingController* controller, const QString& hint,
    std::function<void(const QString&)> onChanged, std::function<void()> onFilter, const QString& name, QWidget* parent)
{
    InlineSearchBar::Options search;
    search.controller = controller;
    search.hintText = hint;
    search.onChanged = std::move(onChanged);
    search.showFilter = true;
    search.onFilterTap = std::move(onFilter);
    auto* bar = new InlineSearchBar(search, parent);
    bar->setObjectName(name);
    return bar;
}

void openSheet(QWidget* content, double heightFactor)
{
    BottomSheetOptions options;
    // The sheet is as tall as its content plus 24 px, up to a share of the host's height. With a
    // host of 800 and a factor of 0.5, content of 300 gives 324, while content of 500 is held at
    // 400. Without a host the default height stays.
    if (OverlayHost* host = OverlayHost::instance())
        options.height = std::min(content->sizeHint().height() + 24, int(host->height() * heightFactor));
    if (!BottomSheetFrame::open(content, options))
        return;
}

// Takes any widget inside the sheet, not just its content. If no sheet encloses it, nothing
// happens.
void closeSheet(QWidget* widget)
{
    if (BottomSheetFrame* frame = BottomSheetFrame::enclosing(widget))
        frame->dismiss();
}

// Turns the overlay into a full page: the placement returns the whole area, nothing behind is
// dimmed, and a tap on the barrier doesn't close it. The page has to be closed in code, for which
// closePage() serves.
void pushPage(QWidget* page)
{
    OverlayOptions o;
    o.barrierOpacity = 0;
    o.dismissOnBarrier = false;
    o.placement = [](const QRect& area, QWidget*) { return area; };
    DtOverlayRoute::push(page, o);
}

void closePage(QWidget* widget)
{
    DtOverlayRoute::closeOf(widget);
}

QWidget* spinner(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("vendaroSpinner"));
    auto* l = new QVBoxLayout(holder);
    l->addWidget(new CircularProgress(32, tokens::color(tokens::kBrandBlue), holder), 0, Qt::AlignCenter);
    return holder;
}

QWidget* emptyText(const QString& text, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* l = new QVBoxLayout(holder);
    QLabel* label = email_ui::text(text, 14, 500, tokens::kSecondaryGrey, holder);
    // CardList::finish() fetches this label with findChild() to change its text, so another QLabel
    // placed ahead of it in the holder would receive the text instead.
    label->setObjectName(QStringLiteral("vendaroEmptyText"));
    l->addWidget(label, 0, Qt::AlignCenter);
    return holder;
}

// Returns a bordered card without a layout. The caller adds one, for example through cardRow() or
// cardTexts().
email_ui::Clickable* tapCard(const QString& name, std::function<void()> onTap, QWidget* parent, bool pointing)
{
    auto* card = new email_ui::Clickable(std::move(onTap), parent);
    card->setObjectName(name);
    if (pointing)
        card->setCursor(Qt::PointingHandCursor);
    DtCardLook look;
    look.border = tokens::color(tokens::kBorderGrey);
    look.radius = 12;
    card->setLook(look);
    return card;
}

// A radius of half the side makes a circle, such as 20 for a side of 40; a smaller one gives a
// rounded square.
QLabel* avatar(const QString& text, double radius, int fontSize, QWidget* parent, int side)
{
    DtCardLook look;
    look.fill = tokens::color(tokens::kSelectedListItem);
    look.radius = radius;
    auto* a = new DtPaintedLabel(text, look, {}, parent);
    a->setFixedSize(side, side);
    a->setAlignment(Qt::AlignCenter);
    dt::setLabelStyle(a, fontSize, 700, tokens::color(tokens::kBrandBlue));
    return a;
}

// Installs the card's layout, and a widget can have just one. cardTexts() calls this itself, so
// don't use both on the same card.
QHBoxLayout* cardRow(QWidget* card)
{
    auto* h = box::row(card, QMargins(14, 12, 14, 12), 12);
    return h;
}

CardTexts cardTexts(QWidget* card, QWidget* leading, const QString& name, int spacing)
{
    QHBoxLayout* h = cardRow(card);
    h->addWidget(leading, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(spacing);
    auto* top = new QHBoxLayout;
    // A long name ends in "…" before the card's pills.
    top->addWidget(new ElidedLabel(name, 15, 700, tokens::kTextOnSurface, card), 1);
    col->addLayout(top);
    h->addLayout(col, 1);
    // Both layouts go back to the caller: further lines are added to col, and pills to top, where
    // they land to the right of the name because the name takes the stretch.
    return { col, top };
}

QWidget* iconTile(const QString& icon, int size, int iconSize, QColor fill, QColor iconColour, QWidget* parent)
{
    auto [box, layout] = dtCardBox<QHBoxLayout>(DtCardLook { .fill = fill, .radius = 8 }, parent, { 0, 0, 0, 0 });
    box->setFixedSize(size, size);
    layout->addWidget(new MaterialIcon(icon, iconSize, iconColour, box), 0, Qt::AlignCenter);
    return box;
}

// Produces the factory that CardList calls while it is being built, once its scroll area exists.
// The member pointers let lists with different load methods share it. The bool from the refresh
// task is ignored here, and c is held as a plain pointer that must stay alive as long as the
// refresh widget can call back.
CardList::MakeRefresh pagedRefresh(VendaroV2Controller* c, RefreshController* pull,
    QCoro::Task<bool> (VendaroV2Controller::*refresh)(), void (VendaroV2Controller::*loadMore)())
{
    return [c, pull, refresh, loadMore](QScrollArea* area, QWidget* holder) {
        return new AppSmartRefresh(
            area, pull, true, [c, refresh] { QCoro::connect((c->*refresh)(), c, [](bool) {}); },
            [c, loadMore] { (c->*loadMore)(); }, nullptr, holder);
    };
}

DtCardBox<QVBoxLayout> cardColumn(
    QWidget* parent, double radius, const QString& name, const QMargins& margins, int spacing)
{
    DtPaintedCard* card = email_ui::card(parent, radius);
    if (!name.isEmpty())
        card->setObjectName(name);
    auto* column = box::column(card, margins);
    // A negative spacing means that the column keeps the spacing it already has; zero is a real
    // value and is applied.
    if (spacing >= 0)
        column->setSpacing(spacing);
    return { card, column };
}

QWidget* dateFilterChip(VendaroV2Controller* c, const QString& label, QWidget* parent)
{
    // activeFilterChip() queues the removal, so the controller may be gone when it runs; the
    // guarded pointer turns that case into a no-op. Removing the chip sets allTime, the same date
    // filter that Reset all applies.
    QPointer<VendaroV2Controller> held = c;
    return activeFilterChip(
        label,
        [held] {
            if (held)
                held->applyFilter(VendaroDateFilter::allTime);
        },
        parent);
}

QScrollArea* chipStrip(const QString& name, QWidget* parent)
{
    QScrollArea* strip = clearScroll(parent, name, ScrollSideways::AsNeeded);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Leaves 12 px beyond the 32 px of a FilterChip. The height is fixed and the vertical bar is
    // off, so the strip moves sideways only.
    strip->setFixedHeight(44);
    // A row of chips meant to scroll sideways, as a tab row does.
    strip->setProperty("scrollsSideways", true);
    return strip;
}

// The order in which pages are added fixes the indexes that finish() uses: the spinner is 0, and
// the rows are 2 behind an empty page at 1, or 1 without it. The first page added becomes current,
// so the spinner shows until finish() is first called.
CardList::CardList(const QString& scrollName, bool emptyPage, const MakeRefresh& makeRefresh, QWidget* parent)
    : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(spinner(this));
    if (emptyPage) {
        m_empty = emptyText(QString(), this);
        m_stack->addWidget(m_empty);
    }
    auto* holder = new QWidget(this);
    auto* hl = box::column(holder, QMargins(0, 0, 0, 0));
    // scrollColumn() fills this in, and makeRefresh() needs it, so the rows must be created before
    // the refresh widget.
    QScrollArea* area = nullptr;
    m_rows = email_ui::scrollColumn(holder, &area, scrollName);
    // Clear of the thin bar beside the cards (6 px), so no card's edge runs under it.
    m_rows->setContentsMargins(0, 0, 8, 16);
    m_rows->setSpacing(8);
    m_refresh = makeRefresh(area, holder);
    hl->addWidget(m_refresh);
    m_stack->addWidget(holder);
}

// Starts a refill by removing cards, notices and stretches alike, and returns the widget to use as
// parent for the new cards. The widgets are deleted at once, so a card's own click handler must
// not call this directly while it is still running.
QWidget* CardList::clear()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    return m_rows->parentWidget();
}

void CardList::add(QWidget* card)
{
    m_rows->addWidget(card);
}

// Ends a refill: puts notices above the cards, closes the column with a stretch and chooses the
// page. It has to follow clear(), or the notices and stretch of the previous pass would pile up.
void CardList::finish(int shown, bool loading, const QString& emptyText, const Untold& untold)
{
    QWidget* holder = m_rows->parentWidget();
    // An error is held back while a new load is running, and so is the notice about unreadable
    // entries.
    const bool failed = !loading && !untold.error.isEmpty();
    // Counts the notices and serves as their insert position. A failure line takes 0 and the
    // unreadable notice then takes 1, which keeps both above cards that are already in the column.
    int top = 0;
    if (failed) {
        const auto failure = compact_list::FailureLine::make(holder, untold.retry);
        failure.show(untold.error, loading);
        m_rows->insertWidget(top++, failure.box);
    }
    if (QLabel* notice
        = loading ? nullptr : dt::unreadableNotice(untold.unreadable, QStringLiteral("vendaroUnreadable"), holder))
        m_rows->insertWidget(top++, notice);
    // What stands in place of the cards is told above them; no empty text.
    if (shown == 0 && top > 0) {
        m_rows->addStretch(1);
        // The rows page is 2 when an empty page exists and 1 when it doesn't.
        m_stack->setCurrentIndex(m_empty ? 2 : 1);
        return;
    }
    if (!m_empty) {
        // Without an empty page the text goes among the rows. It is added during a first load too,
        // but then the spinner page covers it. The namespace is spelled out because the parameter
        // emptyText hides the function of that name.
        if (shown == 0)
            m_rows->addWidget(vendaro_ui::emptyText(emptyText, m_rows->parentWidget()));
        m_rows->addStretch(1);
        m_stack->setCurrentIndex(loading && shown == 0 ? 0 : 1);
        return;
    }
    m_rows->addStretch(1);
    // Cards win over loading, so a reload leaves the present cards in view; the spinner is for a
    // load with nothing to show yet.
    if (shown > 0) {
        m_stack->setCurrentIndex(2);
    } else if (loading) {
        m_stack->setCurrentIndex(0);
    } else {
        m_empty->findChild<QLabel*>()->setText(emptyText);
        m_stack->setCurrentIndex(1);
    }
}

} // namespace vendaro_ui
