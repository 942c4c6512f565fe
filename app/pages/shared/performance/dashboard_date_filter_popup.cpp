/*
 * Lets the user choose a week, month, year or custom range of days and hands the result to the
 * dashboard controller as a filter. The button shows the controller's current filter and opens the
 * popup on an overlay route. The popup takes its first mode and cursor day from that filter, then
 * works on members of its own, so nothing outside it changes before Apply. Mode switches, steps
 * and picks all end in rebuild(), which replaces the widgets of both panes and sets Apply's action
 * afresh. An applied filter goes to the controller after the popup is told to close, and the
 * button follows the controller through its subscription.
 */
#include "pages/shared/performance/dashboard_date_filter_popup.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/dashboard/dashboard_controller.h"
#include "pages/shared/performance/dashboard_date_range.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoroTask>

#include <algorithm>
#include <memory>

namespace periods = dashboard_periods;

// The size is fixed by the caller, so a longer text or a bolder weight never moves the
// neighbouring faces. The text is kept by the base button and read back through text() when
// painting.
DashboardFilterFace::DashboardFilterFace(
    QString text, Look look, QSize size, std::function<void()> onTap, QWidget* parent)
    : DtButtonBase(std::move(onTap), parent)
    , m_look(std::move(look))
{
    setText(text);
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
}

void DashboardFilterFace::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(p, rect(), m_look.radius, m_look.fill, m_look.border);
    // The hover tint is derived from the text colour and laid over the fill, so it must be painted
    // before the icon and text or it would cover them.
    if (isHovered())
        dt::paintBox(p, rect(), m_look.radius, stateOverlay(m_look.text), Qt::transparent);
    QRect room = rect().adjusted(10, 0, -10, 0);
    if (!m_look.icon.isEmpty()) {
        // An icon without text is centred, as on the step buttons; with text it stands at the left
        // edge of the padded room.
        const bool alone = text().isEmpty();
        const QRect at = alone
            ? QRect(rect().center() - QPoint(m_look.iconPx / 2, m_look.iconPx / 2), QSize(m_look.iconPx, m_look.iconPx))
            : QRect(room.left(), (height() - m_look.iconPx) / 2, m_look.iconPx, m_look.iconPx);
        // A default QColor is invalid, so a look that sets no icon colour gets its icon in the
        // text colour.
        icons::paint(p, at, m_look.icon, m_look.iconColour.isValid() ? m_look.iconColour : m_look.text);
        // The text starts after the icon: a 14 px icon at x = 10 has right() = 23, so the room
        // begins at x = 31.
        room.setLeft(at.right() + 8);
    }
    p.setFont(dt::font(m_look.px, m_look.weight));
    p.setPen(m_look.text);
    p.drawText(room, int(m_look.align | Qt::AlignVCenter), text());
}

QWidget* dashboardDateField(const QString& label, const std::optional<QDate>& day, std::function<void()> onTap,
    const QString& name, QWidget* parent)
{
    auto* field = new QWidget(parent);
    auto* col = box::column(field, QMargins(0, 0, 0, 0), 4);
    QLabel* caption = dt::label(label, 11, 600, tokens::kSecondaryGrey, field);
    // Plain text keeps a caption with markup characters from being read as rich text.
    caption->setTextFormat(Qt::PlainText);
    col->addWidget(caption);
    DashboardFilterFace::Look l;
    l.border = tokens::color(tokens::kDrawerHandle);
    // Grey marks the "Select date" placeholder, the darker colour a real day; both this and the
    // text below depend on whether `day` holds a value.
    l.text = day ? tokens::color(tokens::kTextOnSurface) : tokens::color(tokens::kSecondaryGrey);
    l.iconColour = tokens::color(tokens::kSecondaryGrey);
    l.icon = QStringLiteral("calendar_today");
    l.align = Qt::AlignLeft;
    auto* box = new DashboardFilterFace(day ? dashboard_periods::fmtDmy(*day) : QStringLiteral("Select date"), l,
        QSize(178, 38), std::move(onTap), field);
    box->setObjectName(name);
    col->addWidget(box);
    return field;
}

namespace {

// Sets the opacity outright, from 0 to 1; an alpha already in the token's colour is replaced, not
// multiplied.
QColor alpha(tokens::Colour c, double a)
{
    QColor q = tokens::color(c);
    q.setAlphaF(float(a));
    return q;
}

// Selection changes only colours and weight. The pill's size comes from rebuild(), so a pill
// turning bold does not shift the grid.
DashboardFilterFace::Look pillLook(bool selected)
{
    DashboardFilterFace::Look l;
    l.fill = selected ? alpha(tokens::kBrandBlue, 0.08) : tokens::color(tokens::kWhite);
    l.border = selected ? tokens::color(tokens::kBrandBlue) : alpha(tokens::kBrandBlue, 0.4);
    l.text = tokens::color(tokens::kBrandBlue);
    l.weight = selected ? 700 : 500;
    return l;
}

QLabel* filterText(const QString& text, double px, int weight, tokens::Colour colour, QWidget* parent)
{
    QLabel* l = dt::label(text, px, weight, colour, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Indexed by the number of periods::Mode: rebuild() pairs entry i with Mode(i), so the order here
// must follow the enum's or an entry would switch to another view than it names.
const char* const kModeLabels[] = { "Weekly", "Monthly", "Annual", "Custom" };

} // namespace

DashboardDateFilterPopup::DashboardDateFilterPopup(const DashboardDateFilter& inForce,
    std::function<void(DashboardDateFilter)> onApply, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
    , m_onApply(std::move(onApply))
    , m_onClose(std::move(onClose))
    , m_mode(periods::modeOf(inForce.type()))
    , m_cursor(inForce.start().isValid() ? inForce.start() : app_clock::today())
{
    setObjectName(QStringLiteral("dateFilterPopup"));
    auto* outer = box::column(this, QMargins(0, 0, 0, 0));
    DtCardLook look;
    look.fill = tokens::color(tokens::kWhite);
    look.border = tokens::color(tokens::kPanelBorder);
    look.radius = 10;
    auto* panel = new DtPaintedCard(look, this);
    outer->addWidget(panel);
    auto* col = box::column(panel, QMargins(1, 1, 1, 1), 0);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    m_sidebar = new QWidget(panel);
    // 130 px less the 8 px margins on both sides leaves 114, the width of the mode entries.
    m_sidebar->setFixedWidth(130);
    // The pane needs its layout before the first rebuild(), which empties and refills it without
    // checking that there is one. The same holds for m_content below.
    new QVBoxLayout(m_sidebar);
    body->addWidget(m_sidebar);
    body->addWidget(dt::verticalDivider(panel));
    m_content = new QWidget(panel);
    new QVBoxLayout(m_content);
    body->addWidget(m_content, 1);
    col->addLayout(body, 1);
    col->addWidget(dt::horizontalDivider(panel));
    auto* footer = box::row(nullptr, QMargins(16, 10, 16, 10));
    footer->addStretch(1);
    QPointer<DashboardDateFilterPopup> self(this);
    auto* close = new CustomTextButton(
        QStringLiteral("Close"),
        [self] {
            if (self && self->m_onClose)
                self->m_onClose();
        },
        panel);
    close->setObjectName(QStringLiteral("dateFilterClose"));
    footer->addWidget(close);
    footer->addSpacing(10);
    // Starts with an empty action; the rebuild() at the end of this constructor sets it, which is
    // why the button must exist by then.
    m_apply = new DtPrimaryButton(QString(), QStringLiteral("Apply"), {}, 36, panel);
    m_apply->setObjectName(QStringLiteral("dateFilterApply"));
    footer->addWidget(m_apply);
    col->addLayout(footer);
    rebuild();
}

// The width is constant and the height grows with the content from 330 up. The button's placement
// code sizes the popup by this hint.
QSize DashboardDateFilterPopup::sizeHint() const
{
    return QSize(560, std::max(330, QWidget::sizeHint().height()));
}

// Custom needs both days and ignores m_selected; the other modes need a picked period and ignore
// the days.
bool DashboardDateFilterPopup::canApply() const
{
    if (m_mode == periods::Mode::Custom)
        return m_from && m_to;
    return m_selected.has_value();
}

// The picked period is dropped because apply() combines m_selected with the current mode: a week
// kept after a switch to Monthly would be sent as a month. The custom days stay, so returning to
// Custom shows them again.
void DashboardDateFilterPopup::switchMode(periods::Mode mode)
{
    m_mode = mode;
    m_selected.reset();
    rebuild();
}

// The mode decides how far a step goes. The picked period is kept, so Apply stays available after
// stepping to a page where its pill is not shown.
void DashboardDateFilterPopup::stepCursor(int step)
{
    m_cursor = periods::stepCursor(m_mode, m_cursor, step);
    rebuild();
}

void DashboardDateFilterPopup::apply()
{
    // canApply() has checked the very optionals dereferenced below for the current mode, so this
    // test must come first.
    if (!canApply() || !m_onApply)
        return;
    m_onApply(m_mode == periods::Mode::Custom ? periods::customFilter(*m_from, *m_to)
                                              : periods::filterOf(m_mode, *m_selected));
}

void DashboardDateFilterPopup::rebuild()
{
    // The click handlers below hold this guarded pointer rather than a bare `this`, so a handler
    // that runs after the popup is gone does nothing.
    QPointer<DashboardDateFilterPopup> self(this);
    // The old parts go at once from view, and from memory once their own
    // events are handled (a pill's click is one of them).
    auto clear = [](QWidget* w) {
        // Direct children are enough: deeper widgets are deleted with their parents.
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            child->hide();
            // Old widgets live on until their deferred deletion, so they lose their names; a
            // search by object name then finds just the new ones.
            child->setObjectName(QString());
            child->deleteLater();
        }
        // A nested layout is its own item: deleting it is deleting the item.
        while (QLayoutItem* item = w->layout()->takeAt(0))
            delete item;
    };
    clear(m_sidebar);
    auto* side = static_cast<QVBoxLayout*>(m_sidebar->layout());
    side->setContentsMargins(8, 12, 8, 12);
    side->setSpacing(4);
    for (int i = 0; i < 4; ++i) {
        const auto mode = periods::Mode(i);
        const bool current = mode == m_mode;
        DashboardFilterFace::Look l;
        l.fill = current ? alpha(tokens::kBrandBlue, 0.1) : QColor(Qt::transparent);
        l.text = current ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kTextBody);
        l.weight = current ? 700 : 500;
        l.px = 14;
        auto* entry = new DashboardFilterFace(
            QString::fromLatin1(kModeLabels[i]), l, QSize(114, 36),
            [self, mode] {
                if (self)
                    self->switchMode(mode);
            },
            m_sidebar);
        entry->setObjectName(QStringLiteral("dateFilterMode"));
        side->addWidget(entry);
    }
    side->addStretch(1);

    clear(m_content);
    auto* col = static_cast<QVBoxLayout*>(m_content->layout());
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(12);
    if (m_mode == periods::Mode::Custom) {
        col->addWidget(filterText(QStringLiteral("Custom Range"), 14, 700, tokens::kTextOnSurface, m_content));
        auto* fields = new QHBoxLayout;
        fields->setSpacing(12);
        // The callback rebuilds the popup, so the range line below and Apply's action follow the
        // two days as they now stand.
        date_range::addPickedFields(
            fields, m_from, m_to, QStringLiteral("customFrom"), QStringLiteral("customTo"), this,
            [self] {
                if (self)
                    self->rebuild();
            },
            m_content);
        fields->addStretch(1);
        col->addLayout(fields);
        if (m_from && m_to) {
            QLabel* range = filterText(periods::fmtIso(*m_from) + QStringLiteral(" → ") + periods::fmtIso(*m_to), 12,
                400, tokens::kSecondaryGrey, m_content);
            range->setObjectName(QStringLiteral("customRange"));
            col->addWidget(range);
        }
    } else {
        QString title;
        QList<periods::Period> options;
        int pillWidth = 0;
        int perRow = 0;
        if (m_mode == periods::Mode::Weekly) {
            // The C locale gives English month names whatever the system language, as in "March
            // 2025".
            title = QLocale::c().standaloneMonthName(m_cursor.month()) + u' ' + QString::number(m_cursor.year());
            options = periods::weeksOf(m_cursor);
            // Width and count per row go together: two pills of 178, three of 110 or four of 88
            // with 8 px gaps take 364, 346 or 376 px, within the roughly 395 px the 560 px popup
            // leaves beside the sidebar.
            pillWidth = 178;
            perRow = 2;
        } else if (m_mode == periods::Mode::Monthly) {
            title = QString::number(m_cursor.year());
            options = periods::monthsOf(m_cursor.year());
            pillWidth = 110;
            perRow = 3;
        } else {
            title = QString::number(m_cursor.year());
            options = periods::yearsAround(m_cursor.year());
            pillWidth = 88;
            perRow = 4;
        }
        auto* head = new QHBoxLayout;
        DashboardFilterFace::Look stepLook;
        stepLook.border = tokens::color(tokens::kBorderGrey);
        stepLook.text = tokens::color(tokens::kTextBody);
        stepLook.iconPx = 16;
        stepLook.icon = QStringLiteral("chevron_left");
        auto* back = new DashboardFilterFace(
            QString(), stepLook, QSize(30, 30),
            [self] {
                if (self)
                    self->stepCursor(-1);
            },
            m_content);
        back->setObjectName(QStringLiteral("dateFilterBack"));
        // The look was passed by value, so changing its icon here leaves the back button as it is.
        stepLook.icon = QStringLiteral("chevron_right");
        auto* next = new DashboardFilterFace(
            QString(), stepLook, QSize(30, 30),
            [self] {
                if (self)
                    self->stepCursor(1);
            },
            m_content);
        next->setObjectName(QStringLiteral("dateFilterNext"));
        head->addWidget(back);
        QLabel* heading = filterText(title, 15, 700, tokens::kTextOnSurface, m_content);
        heading->setObjectName(QStringLiteral("dateFilterTitle"));
        head->addWidget(heading, 1, Qt::AlignCenter);
        head->addWidget(next);
        col->addLayout(head);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(8);
        for (qsizetype i = 0; i < options.size(); ++i) {
            const periods::Period period = options.at(i);
            bool selected = false;
            if (m_selected) {
                // Weeks must agree in label as well as start to count as the picked one; for
                // months and years the start alone decides.
                if (m_mode == periods::Mode::Weekly)
                    selected = m_selected->label == period.label && m_selected->start == period.start;
                else
                    selected = m_selected->start == period.start;
            }
            auto* pill = new DashboardFilterFace(
                period.label, pillLook(selected), QSize(pillWidth, 38),
                [self, period] {
                    if (!self)
                        return;
                    self->m_selected = period;
                    self->rebuild();
                },
                m_content);
            pill->setObjectName(QStringLiteral("dateFilterPill"));
            pill->setProperty("selected", selected);
            // Fills row by row: with three per row, index 4 lands in row 1, column 1.
            grid->addWidget(pill, int(i / perRow), int(i % perRow), Qt::AlignLeft);
        }
        // The empty column after the last pill takes the spare width, so the pills stay together
        // at the left.
        grid->setColumnStretch(perRow, 1);
        col->addLayout(grid);
    }
    col->addStretch(1);
    // The one place that keeps Apply in step with the choice: an incomplete choice gives the
    // button an empty action. Code that changes the mode, the picked period or the days must
    // therefore end in rebuild().
    m_apply->setAction(canApply() ? std::function<void()>([self] {
        if (self)
            self->apply();
    })
                                  : std::function<void()>());
    m_apply->update();
}

namespace {

// The outlined filter button: calendar, label, arrow.
class FilterFace : public DtButtonBase {
public:
    FilterFace(std::function<void()> onTap, QWidget* parent)
        : DtButtonBase(std::move(onTap), parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(38);
    }
    // Sets label, colours and arrow together and refits the width, since the label's length varies
    // with the filter.
    void present(const QString& label, bool active, bool open)
    {
        setText(label);
        m_active = active;
        m_open = open;
        // The sum is the label, the calendar (14), the arrow (16), two margins of 12 and 16 for
        // gaps. A 100 px label gives 170; paintEvent() keeps 34 at the left and 30 at the right,
        // leaving 106 for the text. Change these numbers together.
        setFixedWidth(QFontMetrics(dt::font(13)).horizontalAdvance(label) + 14 + 16 + 12 * 2 + 16);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor fg = m_active ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kTextBody);
        dt::paintBox(p, rect(), 6, tokens::color(tokens::kWhite),
            m_active ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kPageEntryBorder));
        icons::paint(p, QRectF(12, (height() - 14) / 2.0, 14, 14), QStringLiteral("calendar_today"), fg);
        p.setFont(dt::font(13));
        p.setPen(fg);
        p.drawText(QRect(34, 0, width() - 34 - 30, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        icons::paint(p, QRectF(width() - 12 - 16, (height() - 16) / 2.0, 16, 16),
            m_open ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"), fg);
    }

private:
    bool m_active = false;
    bool m_open = false;
};

} // namespace

DashboardDateFilterButton::DashboardDateFilterButton(DashboardController* controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("dateFilterButton"));
    auto* row = box::row(this, QMargins(0, 0, 0, 0), 8);
    QPointer<DashboardDateFilterButton> self(this);
    auto* face = new FilterFace(
        [self] {
            if (self)
                self->openPopup();
        },
        this);
    face->setObjectName(QStringLiteral("dateFilterFace"));
    m_button = face;
    row->addWidget(face);
    DashboardFilterFace::Look resetLook;
    resetLook.border = tokens::color(tokens::kChipRedBorder);
    resetLook.text = tokens::color(tokens::kErrorRed);
    resetLook.icon = QStringLiteral("close");
    resetLook.align = Qt::AlignLeft;
    // Guarded, so a click on Reset after the controller is gone does nothing.
    QPointer<DashboardController> c(controller);
    auto* reset = new DashboardFilterFace(
        QStringLiteral("Reset"), resetLook, QSize(84, 38),
        [c] {
            if (c)
                c->clearDateFilter();
        },
        this);
    reset->setObjectName(QStringLiteral("dateFilterReset"));
    reset->setToolTip(QStringLiteral("Reset filter"));
    m_reset = reset;
    row->addWidget(reset);
    // Label, colour and Reset follow the controller's filter whoever changed it. m_open is passed
    // along so that a change while the popup is open keeps the arrow up.
    controller->dateFilter.subscribe(m_lifetime, [self, face, reset](const DashboardDateFilter& f) {
        if (!self)
            return;
        face->present(f.label(), f.isActive(), self->m_open);
        reset->setVisible(f.isActive());
    });
}

DashboardDateFilterPopup* DashboardDateFilterButton::openPopup()
{
    OverlayHost* host = OverlayHost::instance();
    // A hidden button or a popup already open also yields nullptr; the m_open test keeps a second
    // popup from being stacked on the first.
    if (!host || !m_button->isVisible() || m_open)
        return nullptr;
    QPointer<DashboardDateFilterButton> self(this);
    QPointer<DashboardController> c(m_controller);
    // The callbacks must reach the popup, but are made before it exists. They share this holder,
    // which is filled right after construction and reads as null once the popup is deleted.
    auto holder = std::make_shared<QPointer<DashboardDateFilterPopup>>();
    auto* popup = new DashboardDateFilterPopup(
        m_controller->dateFilter.peek(),
        [holder, c](DashboardDateFilter filter) {
            if (*holder)
                DtOverlayRoute::closeOf(*holder);
            if (c)
                c->applyDateFilter(std::move(filter));
        },
        [holder] {
            if (*holder)
                DtOverlayRoute::closeOf(*holder);
        });
    *holder = popup;
    // Right edges aligned, 8 px under the button.
    const QPoint anchor = m_button->mapToGlobal(QPoint(m_button->width(), m_button->height() + 8));
    OverlayOptions options;
    options.barrierOpacity = 0.15;
    options.placement = [anchor](const QRect& area, QWidget* content) {
        const QSize size = content->sizeHint();
        OverlayHost* h = OverlayHost::instance();
        const QPoint at = h ? h->mapFromGlobal(anchor) : QPoint(area.right(), area.top());
        // Lines up the right edges, then keeps the popup inside the area: with an anchor at x =
        // 900 the left edge is 340, with one at 400 it would be -160 and becomes the area's left.
        // The inner max keeps the upper bound from falling below the lower in an area smaller than
        // the popup, which std::clamp does not allow.
        const int left
            = std::clamp(at.x() - size.width(), area.left(), std::max(area.left(), area.right() - size.width()));
        const int top = std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height()));
        return QRect(QPoint(left, top), size);
    };
    DtOverlayRoute* route = DtOverlayRoute::push(popup, options);
    if (!route)
        return nullptr;
    // Set only once the route exists; after a failed push the button can still be used to open the
    // popup.
    m_open = true;
    // Opening and closing do not change the filter, so the subscription does not report them and
    // the arrow has to be refreshed here.
    auto refreshFace = [self] {
        if (!self)
            return;
        const DashboardDateFilter& f = self->m_controller->dateFilter.peek();
        // m_button is stored as a plain QWidget, but the constructor assigns it a FilterFace, on
        // which this cast relies.
        static_cast<FilterFace*>(self->m_button)->present(f.label(), f.isActive(), self->m_open);
    };
    refreshFace();
    // Resetting m_open on the route's signal, not in the two callbacks, also covers a close that
    // comes from neither Apply nor Close. With `this` as context the connection ends when the
    // button is destroyed.
    connect(route, &DtOverlayRoute::closing, this, [self, refreshFace](const std::optional<QVariant>&) {
        if (!self)
            return;
        self->m_open = false;
        refreshFace();
    });
    return popup;
}
