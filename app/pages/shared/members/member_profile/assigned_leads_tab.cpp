/*
 * Shows a member's assigned leads as a table that can be sorted and paged, with a loading, failure
 * or empty view in its place when there are no rows to draw. The body keeps only the sort, the
 * page and the page size; the leads, their total, the loading flag and the error are read from the
 * source's list state. Any change to these ends in one full redraw, which throws away the old
 * widgets and makes new ones. Clicks inside those widgets therefore queue their redraw rather than
 * run it at once. Unassigning asks first, then calls the source's own function and reports the
 * outcome in a snack bar.
 */
#include "pages/shared/members/member_profile/assigned_leads_tab.h"

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_record_table_model.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_icon_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/snack_bar/snack_bar.h"
#include "common_widgets/tap/on_tap.h"
#include "core/lifetime.h"
#include "pages/shared/profile/contact_profile_columns.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/methods.h"
#include "utils/value_formatters.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace member_leads {

// The trim drops the space left over when one of the two names is empty. A lead with neither gives
// "—", which the avatar in the table tests for, so the two must change together.
QString fullName(const Lead& lead)
{
    const QString name = QString(lead.name + u' ' + lead.lastName).trimmed();
    return name.isEmpty() ? QStringLiteral("—") : name;
}

// Each part is trimmed before the join, so one made only of spaces counts as empty.
QString location(const Lead& lead)
{
    return joinNonEmpty({ lead.city.value_or(QString()).trimmed(), lead.state.value_or(QString()).trimmed(),
                            lead.country.value_or(QString()).trimmed() },
        u", ");
}

QString createdText(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("—");
    const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Text that does not parse as an ISO date is shown as it came, so the value is not lost from
    // the table.
    if (!at.isValid())
        return text;
    // The C locale keeps the month names English whatever the system's language: 9:07 on 5 March
    // 2024, local time, reads "05 Mar 2024, 09:07".
    return QLocale::c().toString(app_clock::local(at), QStringLiteral("dd MMM yyyy, HH:mm"));
}

namespace {

// One column of the table. `key` ties a header cell to the sort state and to leadSortText, and
// `share` is the column's stretch in the row layout.
struct LeadColumn {
    const char* title;
    const char* key;
    int share;
};
// table() adds the cells of a row by hand, in this order and with these shares written out as
// numbers (3, 2, 3, 2, 3, 3). A change here needs the same change there, or the cells no longer
// stand under their headers; a new key also needs a branch in leadSortText.
constexpr std::array<LeadColumn, 6> kLeadColumns
    = { { { "Name", "name", 3 }, { "Stage", "stage", 2 }, { "Industry", "industry", 3 }, { "Revenue", "revenue", 2 },
        { "Location", "location", 3 }, { "Created On", "created", 3 } } };

// The least width of one share of a column: enough for a stage, a revenue
// or a short name; the table is never narrower than its shares need.
constexpr int kShareMinWidth = 58;
constexpr int kFooterPagesMaxWidth = 320;
// With the present columns: 3 + 2 + 3 + 2 + 3 + 3 = 16 shares, 16 * 58 = 928, and 58 more for the
// fixed parts gives 986 pixels.
int tableMinWidth()
{
    int shares = 0;
    for (const LeadColumn& c : kLeadColumns)
        shares += c.share;
    // The rows' side insets, the menu column and the card's border.
    return shares * kShareMinWidth + 12 + 8 + 36 + 2;
}

// The table and its footer, scrolled sideways together where the column is
// narrower than the table needs; as high as its content, plus the bar only
// while the bar shows.
class SidewaysBand : public QObject {
public:
    // Being a child of the area, the object goes when the area does, so whoever makes it need not
    // keep a pointer.
    SidewaysBand(QScrollArea* area, QWidget* content)
        : QObject(area)
        , m_area(area)
        , m_content(content)
    {
        // The area is always made as high as its content, so there is nothing to scroll
        // vertically.
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->installEventFilter(this);
        content->installEventFilter(this);
        fit();
    }
    // A resize may bring the sideways bar in or take it away, and a layout request means the
    // content's size hints may have changed. Returning false lets the watched widgets still handle
    // the event themselves.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            fit();
        return false;
    }

private:
    void fit()
    {
        // Judged by the least width, not the preferred one: a table that needs 986 pixels gets the
        // bar in an area of 800 and none in one of 1000.
        const bool bar = m_content->minimumSizeHint().width() > m_area->width();
        const int height
            = m_content->sizeHint().height() + (bar ? m_area->horizontalScrollBar()->sizeHint().height() : 0);
        // Setting the height resizes the area, which calls this again through the event filter;
        // the comparison ends that round once the height is right.
        if (m_area->height() != height)
            m_area->setFixedHeight(height);
    }

    QScrollArea* m_area;
    QWidget* m_content;
};

// The text a lead is ordered by under a column's key. Names are lowered so that case does not part
// them, and the creation time is compared as the raw text, not as the date shown. A missing value
// or an unknown key gives empty text.
QString leadSortText(const QString& key, const Lead& l)
{
    if (key == u"name")
        return fullName(l).toLower();
    if (key == u"stage")
        return formatLeadStage(l.leadStage);
    if (key == u"industry")
        return l.industry.value_or(QString());
    if (key == u"revenue")
        return l.annualRevenue.value_or(QString());
    if (key == u"location")
        return location(l);
    if (key == u"created")
        return l.createdOn;
    return {};
}

QLabel* leadCell(const QString& text, int weight = 400)
{
    QLabel* l = profile::label(text.trimmed().isEmpty() ? QStringLiteral("—") : text.trimmed(), 13, weight);
    // The row layouts have no spacing of their own, so this margin is what parts neighbouring
    // columns; the header cells use the same 8 pixels to stay in line.
    l->setContentsMargins(0, 0, 8, 0);
    // Cut with "…" at the column's edge, the whole text as its tooltip.
    profile::elide(l);
    return l;
}

// The header cell of a sortable column; a click sorts by it.
class LeadHeaderCell : public OnTap<QWidget> {
public:
    // `active` and `ascending` are fixed for the life of the cell. A new sort order shows because
    // the redraw makes new header cells.
    LeadHeaderCell(const QString& title, bool active, bool ascending, std::function<void()> onClick)
        : OnTap(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        auto* h = box::row(this, QMargins(0, 0, 8, 0), 4);
        const tokens::Colour color = active ? tokens::kBrandBlue : tokens::kTextSecondarySlate;
        QLabel* text = profile::label(title, 11, 600, color);
        // As wide as the title, cut with "…" in a narrow column.
        const int whole = text->sizeHint().width();
        profile::elide(text);
        // The limit is the width measured before eliding was set up, so the arrow stays next to
        // the title in a wide column.
        text->setMaximumWidth(whole);
        // The title takes the room it needs before the space after the
        // arrow takes any, so a title that fits is never cut.
        h->addWidget(text, 100);
        h->addWidget(
            profile::icon(active ? (ascending ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"))
                                 : QStringLiteral("unfold_more"),
                12, color));
        h->addStretch(1);
    }
};

// `m_src.leads` is used only after `m_src.owner` has been found set; new code here must keep that
// order, also in callbacks that run later.
class AssignedLeadsBody : public QWidget {
public:
    explicit AssignedLeadsBody(Source source)
        : m_src(std::move(source))
    {
        setObjectName(QStringLiteral("assignedLeadsTab"));
        auto* v = box::column(this, QMargins(0, 0, 0, 0));
        // The empty widget is a placeholder that the first redraw replaces. It stays when the
        // source has no owner.
        m_scroll = profile::profileScrollArea(new QWidget);
        v->addWidget(m_scroll);
        if (m_src.owner) {
            const core::ListState<Lead>& s = m_src.leads->state;
            s.rows.changes(m_lifetime, [this](const auto&) { rebuild(); });
            s.total.changes(m_lifetime, [this](qint64) { rebuild(); });
            s.isLoading.changes(m_lifetime, [this](bool) { rebuild(); });
            s.error.changes(m_lifetime, [this](const QString&) { rebuild(); });
        }
        rebuild();
    }

private:
    // The count from the list state wins when it is at least 1; otherwise the rows held are
    // counted, so a count of 0 beside 7 rows gives 7. Without an owner it is 0.
    qint64 total() const
    {
        if (!m_src.owner)
            return 0;
        const qint64 count = m_src.leads->state.total.peek();
        return count >= 1 ? count : m_src.leads->state.rows.peek().size();
    }

    // The page is kept: someone on page 2 sees the second page of the new order.
    void onSort(const QString& key)
    {
        m_sort.clicked(key);
        rebuild();
    }

    // Builds the whole content anew and hands it to the scroll area, which deletes the content it
    // held before. Code running inside a widget of the old content must therefore queue this call.
    // Without an owner it returns at once and what was last drawn stays.
    void rebuild()
    {
        if (!m_src.owner)
            return;
        const core::ListState<Lead>& state = m_src.leads->state;
        const QList<Lead>& held = state.rows.peek();
        QWidget* band = nullptr;
        auto* content = new QWidget;
        auto* v = profile::column(content, 14, 20);
        // Only a load with nothing to show takes over the view; a refresh over held rows leaves
        // the table in place.
        if (state.isLoading.peek() && held.isEmpty()) {
            content->setObjectName(QStringLiteral("assignedLeadsLoading"));
            v->addStretch(1);
            v->addWidget(
                profile::label(QStringLiteral("Loading…"), 13, 500, tokens::kTextSecondarySlate), 0, Qt::AlignHCenter);
            v->addStretch(1);
            m_scroll->setWidget(content);
            return;
        }
        // An old error is not shown while a new load runs. With rows held, the message goes above
        // the table and the drawing goes on; with none, it is all there is and the footer is left
        // out.
        if (const QString& error = state.error.peek(); !error.isEmpty() && !state.isLoading.peek()) {
            // A failed load says why, never "No leads assigned".
            const DtLoadFailure failure = DtLoadFailure::make(
                content, held.isEmpty() ? DtLoadFailure::Kind::Page : DtLoadFailure::Kind::Band, [this] {
                    // Later: the rebuild the load starts replaces the button clicked.
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            // Tested when the queued call runs, since the owner may have gone
                            // after the click.
                            if (m_src.owner)
                                QCoro::connect(m_src.leads->refresh(), this, [] {});
                        },
                        Qt::QueuedConnection);
                });
            failure.setText(error);
            v->addWidget(failure.box);
            if (held.isEmpty()) {
                v->addStretch(1);
                m_scroll->setWidget(content);
                return;
            }
        }
        // Here no load is running and no error is set, so the list really is empty. `band` stays
        // null, and the footer follows without a table row.
        if (held.isEmpty()) {
            // An inbox icon over the words, centred on the page's grey.
            auto* empty = new QWidget;
            empty->setObjectName(QStringLiteral("noLeadsAssigned"));
            auto* ev = box::column(empty, QMargins(0, 0, 0, 0), 8);
            ev->addWidget(profile::icon(QStringLiteral("inbox"), 40, tokens::kSlateBorder), 0, Qt::AlignHCenter);
            QLabel* said = profile::label(QStringLiteral("No leads assigned"), 14, 500, tokens::kTextSecondarySlate);
            said->setAlignment(Qt::AlignCenter);
            ev->addWidget(said);
            v->addSpacing(32);
            v->addWidget(empty);
            v->addSpacing(32);
        } else {
            // All held rows are sorted before table() cuts out a page, so the order runs on across
            // pages rather than within each one.
            const QList<Lead> rows = DtRecordTableModel::sortedBy(
                held, m_sort.key, m_sort.ascending, [](const QString& key, const Lead& a, const Lead& b) {
                    return DtRecordTableModel::compareText(leadSortText(key, a), leadSortText(key, b));
                });
            band = new QWidget;
            band->setObjectName(QStringLiteral("assignedLeadsBand"));
            auto* bv = box::column(band, QMargins(0, 0, 0, 0), 14);
            QWidget* leadsTable = table(rows);
            // This width is what SidewaysBand compares with the area to decide on the bar.
            leadsTable->setMinimumWidth(tableMinWidth());
            bv->addWidget(leadsTable);
        }
        DtTableFooter::Options o;
        o.pageSize = m_pageSize;
        // In the profile's middle column the page box keeps to the table's
        // width rather than taking a share of the window.
        o.paginationMaxWidth = kFooterPagesMaxWidth;
        o.currentPage = m_page;
        o.onPageSizeChanged = [this](int size) {
            if (size == m_pageSize)
                return;
            // Needs the old page size, so it must come before `m_pageSize` is overwritten.
            m_page = dt_paging::pageAfterSizeChange(m_page, m_pageSize, size, total());
            m_pageSize = size;
            // Queued because the redraw deletes the footer whose callback is still running.
            QMetaObject::invokeMethod(
                this, [this] { rebuild(); }, Qt::QueuedConnection);
        };
        o.onPageChanged = [this](int page) {
            m_page = page;
            QMetaObject::invokeMethod(
                this, [this] { rebuild(); }, Qt::QueuedConnection);
        };
        auto* footer = new DtTableFooter(std::move(o));
        footer->setObjectName(QStringLiteral("assignedLeadsFooter"));
        footer->setTotal(total());
        if (band) {
            // In a column narrower than the table's columns need, the table
            // scrolls sideways in a row of its own (the bar shows only then);
            // its footer stays in the column, whole.
            QScrollArea* tableRow = clearScrollOf(band, content, ScrollSideways::AsNeeded);
            tableRow->setObjectName(QStringLiteral("assignedLeadsTableRow"));
            tableRow->setProperty("scrollsSideways", true);
            dt::styleScrollBars(tableRow);
            new SidewaysBand(tableRow, band);
            v->addWidget(tableRow);
        }
        v->addWidget(footer);
        v->addStretch(1);
        m_scroll->setWidget(content);
    }

    // Draws the header and the current page's slice of `rows`, which must already be sorted.
    QWidget* table(const QList<Lead>& rows)
    {
        DtCardLook look = profile::cardLook();
        look.radius = 8;
        auto* box = new DtPaintedCard(look);
        box->setObjectName(QStringLiteral("assignedLeadsTable"));
        auto* v = profile::column(box, 0);
        // One pixel on each side keeps the rows off the card's painted border; tableMinWidth
        // counts these two pixels.
        v->setContentsMargins(1, 1, 1, 1);
        const auto line = [](QWidget* row, int height, QColor fill) {
            DtCardLook l;
            l.fill = fill;
            l.radius = 0;
            auto* band = new DtPaintedCard(l);
            band->setFixedHeight(height);
            box::row(band, QMargins(12, 0, 8, 0), 0);
            Q_UNUSED(row);
            return band;
        };
        QWidget* header = line(nullptr, 40, QColor::fromRgba(tokens::kSurfaceMuted));
        header->setObjectName(QStringLiteral("assignedLeadsHeader"));
        // The cast relies on `line` giving its band a horizontal layout through box::row; the rows
        // below rely on it too.
        auto* hh = static_cast<QHBoxLayout*>(header->layout());
        for (const LeadColumn& c : kLeadColumns) {
            const QString key = QString::fromLatin1(c.key);
            auto* cell
                = new LeadHeaderCell(QString::fromLatin1(c.title), m_sort.key == key, m_sort.ascending, [this, key] {
                      // Queued because sorting redraws the table and deletes the header cell being
                      // clicked.
                      QMetaObject::invokeMethod(
                          this, [this, key] { onSort(key); }, Qt::QueuedConnection);
                  });
            cell->setObjectName(QStringLiteral("sortHeader_") + key);
            hh->addWidget(cell, c.share);
        }
        // As wide as the menu button at the end of each row, so the header's columns share out the
        // same width as the rows' columns.
        hh->addSpacing(36);
        v->addWidget(header);
        v->addWidget(profile::rule(profile::kCardBorder));
        // Pages count from 1: with 45 rows at 20 a page, page 3 starts at index 40 and ends at 45.
        // The cast comes before the product, so the multiplication is done in the wider type.
        const qsizetype start = qsizetype(m_page - 1) * m_pageSize;
        if (start < rows.size()) {
            const qsizetype end = std::min<qsizetype>(start + m_pageSize, rows.size());
            for (qsizetype i = start; i < end; ++i) {
                const Lead& lead = rows.at(i);
                QWidget* row = line(nullptr, 52, Qt::white);
                row->setObjectName(QStringLiteral("assignedLeadRow"));
                row->setProperty("leadId", lead.id);
                auto* h = static_cast<QHBoxLayout*>(row->layout());
                auto* nameCell = new QWidget;
                auto* nh = box::row(nameCell, QMargins(0, 0, 0, 0), 8);
                const QString name = fullName(lead);
                DtCardLook avatarLook;
                avatarLook.fill = QColor::fromRgba(tokens::kProfileNavy);
                avatarLook.fillEnd = QColor::fromRgba(tokens::kBrandBlue);
                avatarLook.radius = 15;
                QLabel* avatar = profile::boxedLabel(name == u"—" ? QStringLiteral("?") : profile::initials(name), 10,
                    900, tokens::kWhite, avatarLook, QMargins());
                avatar->setFixedSize(30, 30);
                avatar->setAlignment(Qt::AlignCenter);
                avatar->setObjectName(QStringLiteral("leadAvatar"));
                nh->addWidget(avatar);
                QLabel* nameLabel = leadCell(name, 700);
                nameLabel->setObjectName(QStringLiteral("leadName"));
                nh->addWidget(nameLabel, 1);
                h->addWidget(nameCell, 3);
                // The stage's label and the amount, as the other lists write them.
                h->addWidget(
                    leadCell(lead.leadStage.trimmed().isEmpty() ? QString() : formatLeadStage(lead.leadStage)), 2);
                h->addWidget(leadCell(lead.industry.value_or(QString())), 3);
                h->addWidget(leadCell(RevenueFormatter::toShownRevenue(lead.annualRevenue.value_or(QString()))), 2);
                h->addWidget(leadCell(location(lead)), 3);
                QLabel* created = leadCell(createdText(lead.createdOn));
                created->setObjectName(QStringLiteral("leadCreated"));
                h->addWidget(created, 3);
                QToolButton* menu = profile::iconButton(
                    QStringLiteral("more_vert"), 18, tokens::kTextSecondarySlate, QSize(36, 36), row);
                menu->setObjectName(QStringLiteral("leadActions"));
                menu->setToolTip(QStringLiteral("Actions"));
                // `lead` refers into the sorted list, which is gone once the redraw ends, while
                // the click may come much later; the slot needs its own copy.
                const Lead copy = lead;
                QPointer<QToolButton> anchor(menu);
                QObject::connect(menu, &QToolButton::clicked, this, [this, copy, anchor] {
                    if (!anchor)
                        return;
                    DtMenuItem item;
                    item.text = QStringLiteral("Unassign lead");
                    item.value = QStringLiteral("unassign");
                    item.textColor = QColor::fromRgba(tokens::kDangerRed);
                    DtMenu* m = DtMenu::open(anchor, { item });
                    if (!m)
                        return;
                    // The body is the context here, not the row's button, so a redraw that deletes
                    // the button while the menu is open does not cut this connection.
                    QObject::connect(m, &DtMenu::picked, this, [this, copy](const QVariant& v) {
                        if (v.toString() == u"unassign")
                            m_lifetime.start(confirmAndUnassign(copy));
                    });
                });
                h->addWidget(menu);
                v->addWidget(row);
                v->addWidget(profile::rule(tokens::kProfileCardRule));
            }
        }
        return box;
    }

    // The lead is taken by value because the coroutine outlives the call that started it. The body
    // may be destroyed during either wait, so `self` is tested after each one before a member is
    // touched. The row is not removed here; it goes when the list state's rows change.
    QCoro::Task<> confirmAndUnassign(Lead lead)
    {
        QPointer<AssignedLeadsBody> self(this);
        DtConfirmDialog::Options o;
        o.title = QStringLiteral("Unassign lead?");
        o.message = QStringLiteral("Are you sure you want to unassign \"") + fullName(lead)
            + QStringLiteral("\" from this team member?");
        o.confirmLabel = QStringLiteral("Unassign");
        o.look = DtConfirmDialog::Look::Alert;
        const bool yes = co_await DtConfirmDialog::ask(o);
        // `self` has to be tested first, since the later tests read members of the body.
        if (!self || !yes || !m_src.owner || !m_src.unassign)
            co_return;
        const bool ok = co_await m_src.unassign(lead.id);
        if (!self)
            co_return;
        // The page holds the snack bar: this body is rebuilt under it.
        QWidget* surface = window();
        // The loop does not stop at a match, so the outermost ancestor with the page's name is
        // used; with no match the window stays.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (w->objectName() == m_src.pageName)
                surface = w;
        SnackBar::show(surface,
            ok ? QStringLiteral("Lead unassigned") : QStringLiteral("Failed to unassign lead. Please try again."),
            std::chrono::milliseconds(2000));
    }

    Source m_src;
    // Page size, page (from 1) and sort live in the body, not in the content, so they survive each
    // redraw.
    int m_pageSize = 20;
    int m_page = 1;
    DtSortState m_sort;
    QScrollArea* m_scroll = nullptr;
    // Declared last, so it is destroyed before the members that the callbacks tied to it read.
    core::Lifetime m_lifetime { this };
};

} // namespace

// The widget is made without a parent, so the caller has to place it in a layout or delete it.
QWidget* buildAssignedLeadsBody(Source source)
{
    return new AssignedLeadsBody(std::move(source));
}

} // namespace member_leads
