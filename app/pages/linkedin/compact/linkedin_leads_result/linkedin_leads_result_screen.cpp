/*
 * Lists the profiles a search found, each with buttons to add or discard it. Any change to the
 * controller's loading flag, leads, adding ids or added ids queues the screen body, and the
 * callback attached to it rebuilds the content as a shimmer, an empty state or a column of cards.
 * Cards keep no state of their own: they get their flags when built, pass clicks to the controller
 * and are replaced by the next rebuild. Since the scroll area is replaced as well, rebuild()
 * carries the scroll position over.
 */
#include "pages/linkedin/compact/linkedin_leads_result/linkedin_leads_result_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/screen_body/screen_body.h"
#include "common_widgets/scroll_bars/scroll_column.h"
#include "common_widgets/styled_button/styled_button.h"
#include "pages/linkedin/linkedin_leads_shimmer.h"
#include "controller/linkedin/linkedin_leads_result_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/linkedin/helper/linkedin_lead_tiles.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/design_tokens.h"
#include "utils/link_launcher.h"
#include "utils/markup_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

// `isAdding` and `isAdded` are fixed for the life of the tile, so showing a new state takes a new
// tile. `isAdded` alone decides the button's label and colours, and `isAdding` its spinner.
SearchResultTile::SearchResultTile(const LinkedinLeadModel& lead, std::function<void()> onDiscard,
    std::function<void()> onAdd, bool isAdding, bool isAdded, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("searchResultTile"));
    // All tiles share one object name, so the id is what tells them apart from outside.
    setProperty("leadId", lead.id);
    // A QWidget subclass doesn't paint a style sheet's background and border without this
    // attribute. The selector by object name keeps both off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#searchResultTile{background:white;border:1px solid %1;border-radius:10px;}")
                      .arg(tokens::css(tokens::kBorderGrey)));
    auto* column = box::column(this, QMargins(12, 12, 12, 12), 6);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(linkedin_tiles::leadAvatar(lead, 18, false, this));
    QLabel* name = dt::label(lead.fullName.value_or(QString()), 14, 700, tokens::kTextOnSurface, this);
    name->setObjectName(QStringLiteral("searchResultName"));
    profile::elide(name);
    top->addWidget(name, 1);
    auto* view = styledButton(QStringLiteral("View Profile"), QStringLiteral("searchResultProfile"),
        QStringLiteral("QPushButton{border:none;background:transparent;color:%1;}")
            .arg(tokens::css(tokens::kBrandBlue)),
        this);
    view->setFont(dt::font(12, 600));
    const QString address = lead.personLinkedinUrl.value_or(QString()).trimmed();
    connect(view, &QPushButton::clicked, this, [address, view] {
        // Web addresses only; anything else is left alone.
        const QUrl url(address);
        // QUrl lower-cases the scheme, so "HTTPS" passes too. An address written without a scheme
        // is ignored, as is a missing one, which arrives here as an empty string.
        if (!address.isEmpty() && url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https"))
            LinkLauncher::website(address, view);
    });
    top->addWidget(view);
    column->addLayout(top);
    // A title that is present wins even when empty; only a missing one falls back to the headline,
    // reduced from markup to plain text.
    const QString title
        = lead.title ? *lead.title : markup_text::plain(lead.rawUnipileData.headline.value_or(QString()));
    QLabel* role = dt::label(title, 12, 400, tokens::kSecondaryGrey, this);
    role->setObjectName(QStringLiteral("searchResultTitle"));
    profile::elide(role);
    column->addWidget(role);
    QStringList where;
    if (!lead.location.value_or(QString()).isEmpty())
        where << *lead.location;
    if (const QString degree = linkedinDegreeLabel(lead.rawUnipileData.networkDistance); !degree.isEmpty())
        where << degree;
    // The bullet appears only when both location and degree are known. With neither, the line
    // isn't added and the card is shorter.
    if (!where.isEmpty()) {
        QLabel* line = dt::label(where.join(QStringLiteral(" • ")), 12, 400, tokens::kSecondaryGrey, this);
        line->setObjectName(QStringLiteral("searchResultWhere"));
        profile::elide(line);
        column->addWidget(line);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto* discard = styledButton(QStringLiteral("Discard"), QStringLiteral("searchResultDiscard"),
        QStringLiteral("QPushButton{border:1px solid %1;border-radius:6px;background:white;color:%2;}")
            .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kTextOnSurface)),
        this);
    discard->setFixedHeight(38);
    discard->setFont(dt::font(13, 600));
    // The button keeps its look on an added lead, but the click then does nothing.
    connect(discard, &QPushButton::clicked, this, [onDiscard, isAdded] {
        if (!isAdded && onDiscard)
            onDiscard();
    });
    buttons->addWidget(discard, 1);
    PrimaryButton::Options add;
    add.label = isAdded ? QStringLiteral("Added") : QStringLiteral("Add");
    add.height = 38;
    add.cornerRadius = 6;
    add.loading = isAdding;
    add.backgroundColor = isAdded ? tokens::color(tokens::kScreenGrey) : tokens::color(tokens::kBrandBlue);
    add.labelColor = isAdded ? tokens::color(tokens::kSecondaryGrey) : QColor(Qt::white);
    add.spinnerColor = Qt::white;
    // A handler is set only while the lead is neither added nor being added, so a second click
    // can't start a second add. In the other states the disabled colour repeats the normal one,
    // which keeps the look chosen above.
    if (!isAdded && !isAdding)
        add.onPressed = onAdd;
    else
        add.disabledColor = add.backgroundColor;
    auto* addButton = new PrimaryButton(add, this);
    addButton->setObjectName(QStringLiteral("searchResultAdd"));
    buttons->addWidget(addButton, 1);
    column->addLayout(buttons);
}

struct LinkedinLeadsResultScreen::Private {
    explicit Private(LinkedinLeadsResultScreen* owner)
        : q(owner)
        , lifetime(owner)
    {
    }
    LinkedinLeadsResultScreen* q;
    QPointer<LinkedinLeadsResultController> c;
    ScreenBody screen;
    // Declared last and so destroyed first, before the body and the controller pointer that the
    // watchers use.
    core::Lifetime lifetime;

    void rebuild()
    {
        if (!c)
            return;
        // Read before the old body is replaced. The cast gives null for a shimmer or an empty
        // state, so a list that follows one of those starts at 0, while a list that replaces a
        // list stays where it was.
        QScrollArea* was = qobject_cast<QScrollArea*>(screen.shown());
        const int kept = was ? was->verticalScrollBar()->value() : 0;
        QWidget* body = nullptr;
        // Loading is tested before emptiness, so a search still running with no leads yet shows
        // the shimmer and not "No Results Found".
        if (c->isLoading.peek()) {
            body = new LinkedinLeadsShimmer;
        } else if (c->leads.peek().isEmpty()) {
            EmptyStateWidget::Options eo;
            eo.description = QStringLiteral("No LinkedIn profiles matched your search.");
            eo.isPrimaryBtnShow = false;
            eo.isSecondaryBtnShow = false;
            auto* empty = new EmptyStateWidget(QStringLiteral("No Results Found"), eo);
            empty->setObjectName(QStringLiteral("searchResultEmpty"));
            body = empty;
        } else {
            const auto [scroll, inner, col] = thinScrollColumn(QStringLiteral("searchResultScroll"),
                QStringLiteral("searchResultInner"), tokens::css(tokens::kScreenGrey), QMargins(12, 12, 12, 12), 10);
            QPointer<LinkedinLeadsResultController> guard(c);
            for (const LinkedinLeadModel& lead : c->leads.peek()) {
                const qint64 id = lead.id;
                col->addWidget(new SearchResultTile(
                    lead,
                    [guard, lead] {
                        if (guard)
                            guard->discardLead(lead);
                    },
                    [guard, id] {
                        // The task is tied to the controller and not to the tile, because the
                        // change in addingIds can replace the tile while the add is still running.
                        if (guard)
                            QCoro::connect(guard->addLead(id), guard.data(), [] {});
                    },
                    c->addingIds.peek().contains(id), c->addedIds.peek().contains(id), inner));
            }
            col->addStretch(1);
            scroll->setWidget(inner);
            QPointer<QScrollArea> s(scroll);
            // A new scroll bar has no range until the layout has run, and setValue() would cut the
            // position down to 0 now. Queued, it runs on a later pass of the event loop; a
            // position beyond the end of a shorter list is cut to the maximum.
            QMetaObject::invokeMethod(
                scroll,
                [s, kept] {
                    if (s)
                        s->verticalScrollBar()->setValue(kept);
                },
                Qt::QueuedConnection);
            body = scroll;
        }
        screen.show(body);
    }
};

LinkedinLeadsResultScreen::LinkedinLeadsResultScreen(LinkedinLeadsResultController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    d->c = controller;
    QVBoxLayout* column = compact_screen::screenColumn(
        this, QStringLiteral("linkedinLeadsResultScreen"), tokens::color(tokens::kScreenGrey));
    column->addWidget(compact_screen::backBar(QStringLiteral("Search Result"), this));
    // The flag passed to the callback isn't used, as each pass rebuilds everything. This comes
    // before the null check, and without a controller rebuild() returns at once.
    d->screen.attach(this, column, [this](bool) { d->rebuild(); });
    if (!controller)
        return;
    // Redraws are queued and not run inside the notification. A click on a tile can trigger one,
    // and rebuilding on the spot would replace the tile whose handler is still running.
    const auto redraw = [this](const auto&) { d->screen.queue(false); };
    core::onAnyChange(
        d->lifetime, redraw, controller->isLoading, controller->leads, controller->addingIds, controller->addedIds);
    // The first body is built directly, as the watchers above serve later changes.
    d->rebuild();
}

LinkedinLeadsResultScreen::~LinkedinLeadsResultScreen() = default;

void LinkedinLeadsResultBinding::dependencies()
{
    auto& locator = core::ServiceLocator::instance();
    // An earlier controller is removed before the new one is put in, so a new search doesn't start
    // with the leads and added ids of the last. The locator takes ownership, and the screen holds
    // only a guarded pointer.
    if (locator.isRegistered<LinkedinLeadsResultController>())
        locator.remove<LinkedinLeadsResultController>();
    locator.put(std::make_unique<LinkedinLeadsResultController>());
}
