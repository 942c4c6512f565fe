/*
 * Shows unsubscribed people as a searchable compact list of tiles, where a tile opens the
 * contact's profile if its entry has a contact id. The controller's list state is the source of
 * what is shown: Private::sync reads it, updates the frame and rebuilds the tiles only when the
 * rows changed. Typing, refreshing and loading more are passed to the controller.
 * createUnsubscribeListPage is the way in and checks the role before the page is built.
 */
#include "pages/unsubscribe_list/compact/unsubscribe_list_page.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/unsubscribe_list_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "utils/design_tokens.h"
#include "utils/export_file.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

// A missing name is shown as "Unknown User", while an empty email, date or reason adds no label at
// all. The callback is moved into m_onTap, so the body tests the member and not the moved-from
// parameter.
UnsubscribeListTile::UnsubscribeListTile(const UnsubscribeData& e, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("unsubscribeTile"));
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
    auto* outer = box::column(this, QMargins(0, 0, 0, 0));
    auto* card = new DtPaintedCard(DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 12 }, this);
    outer->addWidget(card);
    auto* row = box::row(card, QMargins(12, 12, 12, 12), 12);
    CircularCommonWidget::Options avatar;
    avatar.name = e.userName.value_or(QString()).trimmed();
    row->addWidget(new CircularCommonWidget(avatar, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    const QString name = e.userName.value_or(QString()).trimmed();
    QLabel* title
        = profile::label(name.isEmpty() ? QStringLiteral("Unknown User") : name, 15, 600, tokens::kTextOnSurface, card);
    title->setObjectName(QStringLiteral("unsubscribeTileName"));
    profile::elide(title);
    texts->addWidget(title);
    if (const QString email = e.email.value_or(QString()); !email.isEmpty()) {
        QLabel* l = profile::label(email, 13, 400, tokens::kSecondaryGrey, card);
        profile::elide(l);
        texts->addWidget(l);
    }
    if (e.unsubscribedAt && !e.unsubscribedAt->isEmpty())
        texts->addWidget(profile::label(
            QStringLiteral("Unsubscribed on ") + export_file::localDate(e.unsubscribedAt, QStringLiteral("d MMM yyyy")),
            12, 400, tokens::kSecondaryGrey, card));
    if (const QString reason = e.reason.value_or(QString()); !reason.isEmpty()) {
        QLabel* pill = profile::boxedLabel(reason, 11, 500, tokens::kTextBody,
            DtCardLook { tokens::color(tokens::kEditorToolbarFill), Qt::transparent, 10 }, QMargins(8, 3, 8, 3), card);
        // The reason is free text, and a QLabel left on its automatic format would render anything
        // that looks like HTML as markup.
        pill->setTextFormat(Qt::PlainText);
        texts->addWidget(pill, 0, Qt::AlignLeft);
    }
    row->addLayout(texts, 1);
    row->addWidget(
        profile::icon(QStringLiteral("chevron_right"), 22, tokens::kSecondaryGrey, card), 0, Qt::AlignVCenter);
}

// A tap counts on release and only inside the tile, so sliding off before letting go cancels it.
// With an empty callback the tile ignores taps.
void UnsubscribeListTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
    QWidget::mouseReleaseEvent(event);
}

struct UnsubscribeListPage::Private {
    QPointer<UnsubscribeListController> c;
    compact_list::Frame f;
    TextEditingController* search = nullptr;
    core::Lifetime lifetime;

    // Brings the page in line with the controller's state. It runs at the end of the constructor
    // and is also handed to the frame as f.sync; without a controller it leaves the page as it is.
    void sync()
    {
        if (!c)
            return;
        const core::ListState<UnsubscribeData>& s = c->unsubscribes.state;
        f.showState(s);
        // The search stays while a text is typed, or once rows are there.
        f.search->setVisible(!s.searchText.peek().isEmpty() || (!s.isLoading.peek() && !s.rows.peek().isEmpty()));
        // Unchanged rows end the work here, which keeps the existing tiles; otherwise they are
        // cleared and made again from the list.
        if (!f.changedRows(s.rows.peek(), false, {}))
            return;
        f.clearRows();
        for (const UnsubscribeData& e : s.rows.peek()) {
            std::function<void()> open;
            // Without a contact id this stays empty, so the tile gets no hand cursor and no
            // action. The id is copied into the lambda because e refers to a list entry that may
            // be gone by the time of the tap.
            if (e.contactId) {
                const qint64 contact = *e.contactId;
                open = [contact] {
                    QVariantMap args;
                    args.insert(QStringLiteral("id"), contact);
                    core::Navigator::instance().to(QStringLiteral("/contact-profile"), args);
                };
            }
            f.rowsLayout->addWidget(new UnsubscribeListTile(e, std::move(open), f.rows));
        }
    }
};

UnsubscribeListPage::UnsubscribeListPage(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("unsubscribeListPage"));
    d->c = core::findOrPut<UnsubscribeListController>();
    QPointer<UnsubscribeListController> c = d->c;
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    v->addWidget(CustomAppBar::secondary(
        QStringLiteral("Unsubscribe List"), {}, [] { core::Navigator::instance().back(); }, true, this));
    // Starts with the controller's current search text, so a page opened again over the same
    // controller shows the search still in force.
    d->search = new TextEditingController(c ? c->unsubscribes.state.searchText.peek() : QString(), this);
    d->f.sync = [this] { d->sync(); };
    auto* body = new QWidget(this);
    v->addWidget(body, 1);
    // This has to come before the calls below, which use f.layout and f.column; nothing else in
    // this constructor sets them. The widgets then go into the layout from top to bottom, search
    // first.
    d->f.build(
        body,
        [this, c] {
            // With the page as context, the callback is dropped if the page goes before the
            // refresh ends, so d is not touched then.
            if (c)
                QCoro::connect(c->refreshUnsubscribeList(), this, [this] { d->f.refresh.refreshCompleted(true); });
        },
        [this, c] {
            if (c)
                QCoro::connect(c->fetchUnsubscribeList(true), this, [this] { d->f.refresh.loadComplete(); });
        });
    d->f.search = d->f.makeSearch(d->search,
        [c](const QString& text) {
            if (c)
                c->onSearchChanged(text);
        },
        {});
    d->f.search->setObjectName(QStringLiteral("unsubscribeSearch"));
    d->f.layout->addWidget(d->f.search);
    d->f.shimmer = new TeamListShimmer(8, d->f.column);
    d->f.layout->addWidget(d->f.shimmer);
    EmptyStateWidget::Options eo;
    eo.imagePath = QStringLiteral(":/assets/svg/email.svg");
    eo.isPrimaryBtnShow = false;
    eo.isSecondaryBtnShow = false;
    d->f.empty = new EmptyStateWidget(QStringLiteral("No contacts found"), eo, d->f.column);
    d->f.empty->setObjectName(QStringLiteral("unsubscribeEmpty"));
    d->f.layout->addWidget(d->f.empty);
    d->f.addFailure([this, c] {
        if (c)
            d->lifetime.start(c->refreshUnsubscribeList());
    });
    // Shows the total held in the state, not the number of tiles loaded so far.
    d->f.addCount([c] { return c ? QString::number(c->unsubscribes.state.total.peek()) : QStringLiteral("0"); },
        QStringLiteral("Contacts"));
    d->f.count->setObjectName(QStringLiteral("unsubscribeCount"));
    d->f.addRows();
    if (c)
        d->f.watch(c->unsubscribes.state, d->lifetime);
    useThinScrollBars(this);
    // The first sync waits until the parts exist, as it sets the visibility of f.search without a
    // null check.
    d->sync();
}

UnsubscribeListPage::~UnsubscribeListPage() = default;

// Refusing here means the page's constructor does not run, so for a refused role it neither looks
// up nor creates the controller. Either widget is returned without a parent, so the caller has to
// take ownership.
QWidget* createUnsubscribeListPage()
{
    if (!UnsubscribeListController::roleAllowed()) {
        auto* notice = new QWidget;
        notice->setObjectName(QStringLiteral("unsubscribeListRefused"));
        auto* v = box::column(notice, QMargins(0, 0, 0, 0));
        v->addWidget(CustomAppBar::secondary(
            QStringLiteral("Unsubscribe List"), {}, [] { core::Navigator::instance().back(); }, true, notice));
        QLabel* text = profile::label(QStringLiteral("The unsubscribe list is for master administrators only."), 14,
            500, tokens::kSecondaryGrey, notice);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        v->addWidget(text, 1);
        return notice;
    }
    return new UnsubscribeListPage;
}
