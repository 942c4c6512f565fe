/*
 * Shows one contact's profile on a desktop page: a stack that switches between a loading skeleton,
 * a "not found" body, a load-failure body and the record laid out in columns. Data flows one way:
 * the page asks the controller to fetch, the controller's observable values change, and the
 * subscriptions made in the constructor call rebuild(), which picks the body to show. The record's
 * body is built only once the page has a parent or is visible, or when an accessor asks for one of
 * its widgets. Until then a pending flag stands in for it, and the parent-change and show events
 * act on that flag. Refreshes from the cards, the retry body and a successful enrichment all go
 * through refresh(), so their results come back by the same path.
 */
#include "pages/contacts/profile/contact_profile_screen_desktop.h"

#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop/dt_deferred_pages.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_home_hooks.h"
#include "pages/shared/profile/profile_folding_column.h"
#include "pages/shell/desktop_page_registry.h"
#include "core/service_locator.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "pages/shared/profile/contact_profile_columns.h"
#include "common_widgets/profile/profile_column_fold.h"
#include "common_widgets/profile/profile_body_stack.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/design_tokens.h"

#include <QUrlQuery>
#include <QHBoxLayout>
#include <QPainterPath>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Used for both side columns, and twice in the three-column threshold below: 2 * 280 + 4 * 16 +
// 560 = 1184. The four 16s are the row's left and right margins plus the two gaps between three
// columns. buildSkeleton() spells out the same 280, so the two have to change together.
constexpr int kProfileSideWidth = 280;
// Room for the two side columns, the gaps and a middle column of 560.
constexpr int kProfileThreeColumnWidth = 2 * kProfileSideWidth + 4 * 16 + 560;

// The "Enrich" pill: gradient with a repeating shine while it can be used.
class EnrichButton : public QWidget {
public:
    // Starts disabled and without the shine; the first setState() call decides how it looks. The
    // animation is a child of the button and each of its ticks only asks for a repaint, while
    // paintEvent() reads the current value.
    explicit EnrichButton(std::function<void()> onTap, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("enrichButton"));
        setFixedSize(104, 32);
        m_shine = new QVariantAnimation(this);
        m_shine->setStartValue(0.0);
        m_shine->setEndValue(1.0);
        m_shine->setDuration(2200);
        // A loop count of -1 repeats until stop() is called, so setState() has to end it.
        m_shine->setLoopCount(-1);
        connect(m_shine, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

    // Loading wins over enabled in the tooltip, the cursor and the shine. The shine runs exactly
    // while the pill can be tapped, so an idle or busy pill causes no steady repainting.
    void setState(bool enabled, bool loading)
    {
        m_enabled = enabled;
        m_loading = loading;
        setToolTip(loading ? QStringLiteral("Enriching…")
                : enabled  ? QStringLiteral("Enrich from LinkedIn")
                           : QStringLiteral("LinkedIn profile required to enrich"));
        setCursor(enabled && !loading ? Qt::PointingHandCursor : Qt::ArrowCursor);
        const bool shine = enabled && !loading;
        if (shine && m_shine->state() != QAbstractAnimation::Running)
            m_shine->start();
        else if (!shine && m_shine->state() == QAbstractAnimation::Running)
            m_shine->stop();
        update();
    }
    QString labelText() const { return m_loading ? QStringLiteral("Enriching…") : QStringLiteral("Enrich"); }
    bool isShining() const { return m_shine->state() == QAbstractAnimation::Running; }
    bool isTappable() const { return m_enabled && !m_loading; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath pill;
        pill.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        // Tests only m_enabled, so a pill that is loading keeps its gradient and merely loses the
        // shine.
        if (m_enabled) {
            QLinearGradient g(rect().topLeft(), rect().bottomRight());
            g.setColorAt(0, QColor::fromRgba(tokens::kAccentIndigo));
            g.setColorAt(1, QColor::fromRgba(tokens::kAccentViolet));
            p.fillPath(pill, g);
        } else {
            p.fillPath(pill, QColor::fromRgba(tokens::kBorderGrey));
        }
        if (isShining()) {
            p.save();
            p.setClipPath(pill);
            // The band is 35% of the pill's width, 36.4 px for a width of 104. Its left edge
            // travels from -36.4 (just outside on the left) at t = 0, through 33.8 at t = 0.5, to
            // 104 (just outside on the right) at t = 1, so the loop restarts without a visible
            // jump.
            const double bandW = width() * 0.35;
            const double t = m_shine->currentValue().toDouble();
            const double left = -bandW + t * (width() + bandW);
            // Moves the origin to the band's centre first, so the rotation tilts the band about
            // its own middle and the gradient can run from -bandW / 2 to bandW / 2.
            p.translate(left + bandW / 2, height() / 2.0);
            // QPainter::rotate() takes degrees: 0.35 radians is about 20 degrees.
            p.rotate(0.35 * 180 / M_PI);
            QLinearGradient band(-bandW / 2, 0, bandW / 2, 0);
            band.setColorAt(0, tokens::color(tokens::kClearWhite));
            band.setColorAt(0.5, tokens::color(tokens::kVeilWhite35));
            band.setColorAt(1, tokens::color(tokens::kClearWhite));
            // Twice the pill's height, so the tilted band still reaches the top and bottom edges;
            // the clip path cuts off the rest.
            p.fillRect(QRectF(-bandW / 2, -height(), bandW, height() * 2.0), band);
            p.restore();
        }
        const QColor fg = m_enabled ? Qt::white : QColor::fromRgba(tokens::kDisabledText);
        QFont f = font();
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(fg);
        p.drawText(rect().adjusted(14, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
            (m_loading ? QStringLiteral("◌  ") : QStringLiteral("✦  ")) + labelText());
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (isTappable() && m_onTap) {
            // Runs a copy, so the callable stays alive even if the call ends up deleting this
            // button.
            const auto run = m_onTap;
            run();
        }
    }

private:
    std::function<void()> m_onTap;
    QVariantAnimation* m_shine;
    bool m_enabled = false;
    bool m_loading = false;
};

// Builds a column of placeholder cards: each inner list is one card and each number in it the
// height of one bar, so { 14, 40 } is a card with a thin bar above a thick one. A width of 0
// leaves the column unfixed, for the caller's layout to stretch.
QWidget* shimmerColumn(int width, const QList<QList<int>>& cards)
{
    auto* col = new QWidget;
    if (width > 0)
        col->setFixedWidth(width);
    auto* v = box::column(col, QMargins(0, 0, 0, 0), 14);
    for (const QList<int>& bars : cards) {
        auto* inner = new QWidget;
        auto* iv = box::column(inner, QMargins(0, 0, 0, 0), 10);
        for (int h : bars) {
            auto* bar = new ShimmerBox(h, std::nullopt, 4, inner);
            iv->addWidget(bar);
        }
        v->addWidget(profile::sidebarCard(inner, 14));
    }
    // Takes up the spare height, so the cards stay packed at the top.
    v->addStretch(1);
    return col;
}

QWidget* buildSkeleton()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ContactProfileDesktopSkeleton"));
    auto* h = box::row(w, QMargins(16, 16, 16, 16), 16);
    h->addWidget(shimmerColumn(280, { { 80, 14, 12, 12, 40 }, { 14, 10, 10, 10 }, { 14, 40 } }));
    h->addWidget(shimmerColumn(0, { { 24, 1, 16, 36, 36, 16, 28, 28 } }), 1);
    h->addWidget(shimmerColumn(280, { { 14, 28, 28, 28, 28 }, { 14, 10, 10 }, { 14, 10, 10 }, { 14, 10, 10 } }));
    return w;
}

} // namespace

struct ContactProfileScreenDesktop::Private {
    explicit Private(ContactProfileScreenDesktop* page)
        : q(page)
    {
    }
    ContactProfileScreenDesktop* q;
    qint64 contactId;
    bool isMaster;
    // Not owned. It becomes null when the controller is destroyed, which is why the methods that
    // use it later check it first.
    QPointer<ContactDetailController> controller;
    // Kept outside the body, so a rebuilt body opens on the tab that was active before.
    Tab tab = Tab::overview;
    // The notes body gets a pointer to this, so it has to live here and not in a body that a
    // changed record replaces.
    ProfileNoteState note;
    QStackedLayout* stack = nullptr;
    QWidget* content = nullptr;
    // The record's body waits until the page is placed or shown: made inside
    // its final window, its widgets are styled and laid out once, not again
    // when the page is moved into place.
    bool contentPending = false;
    // Built when first needed: most openings find the detail loaded.
    QWidget* skeleton = nullptr;
    QWidget* notFound = nullptr;
    QWidget* loadFailed = nullptr;
    // This and the next three pointers refer to widgets inside the current record body. They are
    // null until the first buildContent() and are reassigned by each later one.
    DtTabStrip* tabs = nullptr;
    EnrichButton* enrich = nullptr;
    DtDeferredPages* tabBodies = nullptr;
    QWidget* sideColumn = nullptr;
    profile::FoldingColumn rightColumn;
    // The record the current body was built from. rebuild() compares against it, and the enrich
    // button takes its LinkedIn address from it.
    std::optional<ContactDetails> shown;
    // Last: its subscriptions go before anything they use.
    core::Lifetime lifetime { q };

    // Picks the body for the controller's present state, in this order: skeleton, load failure,
    // not found, record. It can be called at any time and repeatedly; evenUnplaced skips the wait
    // for a parent or for being visible.
    void rebuild(bool evenUnplaced = false)
    {
        if (!controller)
            return;
        contentPending = false;
        const auto& detail = controller->contactDetails.peek();
        // The controller may still hold another contact's detail, which must not be shown here.
        const bool own = detail && detail->id == contactId;
        // A reload of the contact already on hand does not bring back the skeleton; its body stays
        // up while the fetch runs.
        if (controller->isLoading.peek() && !own) {
            showSkeleton();
            return;
        }
        if (!own) {
            // "Not found" only for a contact the server does not have.
            if (const QString failure = controller->contactLoadFailure.peek(); !failure.isEmpty()) {
                profile::showMade(stack, loadFailed, [this] {
                    return profile::loadFailureBody(QStringLiteral("contactLoadFailed"), [self = QPointer(q)] {
                        if (self)
                            self->refresh();
                    });
                });
                profile::setLoadFailureReason(loadFailed, failure);
                return;
            }
            profile::showMade(stack, notFound, [] {
                return profile::notFoundBody(QStringLiteral("contactNotFound"), QStringLiteral("person_off"), 48,
                    QStringLiteral("Contact not found"));
            });
            return;
        }
        // An equal record keeps the existing body, and with it the tab pages already built. Only
        // the stack is switched back, in case another body was on top.
        if (shown && *shown == *detail && content) {
            stack->setCurrentWidget(content);
            return;
        }
        if (!placed() && !evenUnplaced) {
            contentPending = true;
            return;
        }
        // Has to be set before the body is built: buildContent() calls updateEnrich(), which
        // returns early while shown is empty and would leave the new button disabled.
        shown = *detail;
        profile::replaceBody(stack, content, [&] { return buildContent(*detail); });
    }

    // A page without a parent counts as placed once it is visible, which covers one shown as its
    // own window.
    bool placed() const { return q->parentWidget() || q->isVisible(); }

    // Builds a waiting body at once (it is asked for before the page is placed).
    void buildPending()
    {
        if (contentPending)
            rebuild(true);
    }

    void showSkeleton() { profile::showMade(stack, skeleton, buildSkeleton); }

    // Built hidden, inside the page: nothing is shown or polished twice.
    QWidget* buildContent(const ContactDetails& d)
    {
        auto* w = new QWidget(q);
        w->hide();
        w->setObjectName(QStringLiteral("profileColumns"));
        // The size the stack gives it, so that its layout runs once, at that
        // width; a page placed but not sized yet is about to fill its parent.
        const QSize pageSize
            = q->testAttribute(Qt::WA_Resized) || !q->parentWidget() ? q->size() : q->parentWidget()->size();
        w->setGeometry(QRect(QPoint(), pageSize).marginsRemoved(stack->contentsMargins()));
        auto* h = box::row(w, QMargins(16, 16, 16, 16), 16);
        // The callback is handed to cards and tab bodies that may call it later, so it holds a
        // guarded pointer and does nothing once the page is gone.
        const auto onRefresh = [self = QPointer<ContactProfileScreenDesktop>(q)] {
            if (self)
                self->refresh();
        };
        // The side column holds the identity cards and, on a narrow page,
        // the right column's cards below them.
        sideColumn = new QWidget;
        sideColumn->setObjectName(QStringLiteral("sideColumn"));
        auto* sv = box::column(sideColumn, QMargins(0, 0, 0, 0), 14);
        // Scroll areas take their content empty and are placed before their
        // cards go in: a finished tree handed over or moved makes them
        // measure all of it once more.
        auto* leftScroll = profile::profileScrollArea(sideColumn, kProfileSideWidth, w);
        leftScroll->setObjectName(QStringLiteral("leftColumn"));
        h->addWidget(leftScroll);
        sv->addWidget(profile::buildLeftSidebar(d));
        sv->addStretch(1);

        auto* middle = new DtPaintedCard(profile::cardLook(), w);
        middle->setObjectName(QStringLiteral("middleColumn"));
        auto* mv = box::column(middle, QMargins(1, 1, 1, 1), 0);
        auto* header = new QWidget(middle);
        auto* hh = box::row(header, QMargins(12, 10, 12, 10));
        // Counts only entries that are JSON objects: two objects and a null give 2. A count of
        // zero is passed on as no number at all.
        const int partners = int(std::count_if(d.partnerAssignments.begin(), d.partnerAssignments.end(),
            [](const json::Value& v) { return v.is_object(); }));
        // Tabs are matched by position: the order here, the Tab values and the addPage() calls in
        // addTabBodies() must agree, since indexes are cast straight to Tab and back.
        tabs = new DtTabStrip(
            { { QStringLiteral("Overview"), std::nullopt },
                { QStringLiteral("Allocation"), partners > 0 ? std::optional<int>(partners) : std::nullopt },
                { QStringLiteral("Notes"), std::nullopt }, { QStringLiteral("Meeting"), std::nullopt } },
            int(tab), [this](int i) { q->selectTab(Tab(i)); });
        hh->addWidget(tabs, 1);
        hh->addSpacing(12);
        enrich = new EnrichButton([this] { startEnrich(); });
        hh->addWidget(enrich);
        mv->addWidget(header);
        mv->addWidget(profile::rule(profile::kCardBorder));
        tabBodies = new DtDeferredPages(middle);
        // The pages are added before the current index is set, so that the index has a page to
        // refer to.
        addTabBodies(d);
        mv->addWidget(tabBodies, 1);
        tabBodies->setCurrentIndex(int(tab));
        // Gives the new button its state now; otherwise it would stay disabled until isEnriching
        // next changed.
        updateEnrich();
        h->addWidget(middle, 1);

        // Three columns when the middle one keeps its room; otherwise two, the
        // right column's cards continuing under the left column's.
        rightColumn.build(q, h, sideColumn, profile::buildRightSidebar(controller, d, q, onRefresh), kProfileSideWidth,
            [] { return kProfileThreeColumnWidth; });
        return w;
    }

    // Each tab's body is built when the tab is first shown, then kept.
    void addTabBodies(const ContactDetails& d)
    {
        const auto onRefresh = [self = QPointer<ContactProfileScreenDesktop>(q)] {
            if (self)
                self->refresh();
        };
        // The page builders run later, when the tab is first shown, so they capture a copy and not
        // the reference, whose record the controller may have replaced by then.
        const ContactDetails record = d;
        tabBodies->addPage([this, record, onRefresh](QWidget* parent) {
            return profile::buildOverviewBody(controller, record, q, onRefresh, parent);
        });
        tabBodies->addPage([this, record, onRefresh](QWidget* parent) {
            return profile::buildAllocationBody(controller, record, q, onRefresh, parent);
        });
        // Takes the shared note state by pointer, so it does not depend on the record copy as the
        // other bodies do.
        tabBodies->addPage([this, onRefresh](QWidget* parent) {
            return profile::buildNotesBody(controller, contactId, &note, q, onRefresh, parent);
        });
        tabBodies->addPage([this, record](QWidget* parent) {
            // A contact without an email passes an empty string.
            return profile::buildMeetingBody(contactId, record.email.value_or(QString()), parent);
        });
    }

    // Runs for each new body and whenever isEnriching changes. Before the first body there is no
    // button, so it does nothing.
    void updateEnrich()
    {
        if (!enrich || !shown || !controller)
            return;
        // An address made only of spaces counts as missing: "  " trims to empty and disables the
        // button.
        enrich->setState(!shown->personLinkedinUrl.trimmed().isEmpty(), controller->isEnriching.peek());
    }

    // Reached from the pill, which ignores taps while it is disabled or loading. A successful run
    // refetches the contact; a failed one leaves the page as it is, and the loading look follows
    // isEnriching through updateEnrich().
    void startEnrich()
    {
        if (!shown || !controller)
            return;
        lifetime.then(controller->enrichContact(contactId, shown->personLinkedinUrl), [this](bool ok) {
            if (ok)
                q->refresh();
        });
    }
};

ContactProfileScreenDesktop::ContactProfileScreenDesktop(
    ContactDetailController* controller, qint64 contactId, bool isMaster, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    // The identity fields and the stack have to be set before the subscriptions and rebuild()
    // below, which read them.
    d->contactId = contactId;
    d->isMaster = isMaster;
    d->controller = controller;
    Q_ASSERT(controller);
    setObjectName(QStringLiteral("ContactProfileScreenDesktop"));
    controller->contactId = std::optional<qint64>(contactId);

    d->stack = new QStackedLayout(this);

    // Subscribed before the fetches start, so a change made while they are being started is not
    // missed.
    controller->contactDetails.changes(d->lifetime, [this](const auto&) { d->rebuild(); });
    controller->isLoading.changes(d->lifetime, [this](bool) { d->rebuild(); });
    controller->isEnriching.changes(d->lifetime, [this](bool) { d->updateEnrich(); });

    d->lifetime.start(controller->fetchContactDetails(contactId, isMaster));
    d->lifetime.start(controller->fetchContactLogs(contactId));
    // Covers a controller that already holds this contact's detail, where no change signal need
    // arrive to trigger the first build.
    d->rebuild();
    if (controller->isLoading.peek() && !d->content && !d->contentPending)
        d->showSkeleton();
}

// Defaulted here, where Private is a complete type, because the owning pointer needs that to
// delete it.
ContactProfileScreenDesktop::~ContactProfileScreenDesktop() = default;

void ContactProfileScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kShellBackground));
}

bool ContactProfileScreenDesktop::event(QEvent* event)
{
    // Qt sends ParentChange after the new parent is set, so placed() is already true and rebuild()
    // gets past its wait. Losing a parent is left out by the parentWidget() check.
    if (event->type() == QEvent::ParentChange && d->contentPending && parentWidget())
        d->rebuild();
    return QWidget::event(event);
}

void ContactProfileScreenDesktop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Refolds the right column for the new width. A resize can come while the skeleton is showing,
    // so this may run before rightColumn.build().
    d->rightColumn.arrange();
}

void ContactProfileScreenDesktop::showEvent(QShowEvent* event)
{
    // By the time of the show event isVisible() is true, so a page without a parent gets its body
    // here, before its first paint.
    if (d->contentPending)
        d->rebuild();
    QWidget::showEvent(event);
    d->rightColumn.arrange();
}

qint64 ContactProfileScreenDesktop::contactId() const
{
    return d->contactId;
}

ContactProfileScreenDesktop::Tab ContactProfileScreenDesktop::activeTab() const
{
    return d->tab;
}

void ContactProfileScreenDesktop::selectTab(Tab tab)
{
    // The strip's click callback comes through here too, so clicks and calls from code take the
    // same path. Both widget pointers are null if no record body has been built yet.
    profile::selectTab(d->tab, tab, d->tabs, d->tabBodies);
}

// Returns at once; new data arrives through the subscriptions, and a record equal to the shown one
// leaves the body untouched. The contact list is told to refresh without waiting for these
// fetches.
void ContactProfileScreenDesktop::refresh()
{
    if (!d->controller)
        return;
    d->lifetime.start(d->controller->fetchContactDetails(d->contactId, d->isMaster));
    d->lifetime.start(d->controller->fetchContactLogs(d->contactId));
    ContactHomeHooks::refreshContacts();
}

// Null once the controller has been destroyed.
ContactDetailController* ContactProfileScreenDesktop::controller() const
{
    return d->controller;
}

QString ContactProfileScreenDesktop::bodyState() const
{
    // A waiting body is reported as the profile although the stack may still be on the skeleton,
    // as when the detail arrives before the page has a parent.
    if (d->contentPending)
        return QStringLiteral("profile");
    return profile::shownBodyName(d->stack,
        { { d->skeleton, QStringLiteral("skeleton") }, { d->notFound, QStringLiteral("notFound") },
            { d->loadFailed, QStringLiteral("loadFailed") } },
        QStringLiteral("profile"));
}

// Builds a waiting body first, so a caller can reach the strip before the page is placed. The
// result is still null if no record has been loaded, and the pointer should not be kept across a
// rebuild.
DtTabStrip* ContactProfileScreenDesktop::tabStrip() const
{
    d->buildPending();
    return d->tabs;
}

// Returned as a plain QWidget because EnrichButton is local to this source file; it is built on
// demand and may be null, like the tab strip.
QWidget* ContactProfileScreenDesktop::enrichButton() const
{
    d->buildPending();
    return d->enrich;
}
