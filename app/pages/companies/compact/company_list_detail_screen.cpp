/*
 * Draws a saved company list out of the state that a CompanyListDetailController from the service
 * locator holds. The constructor builds the fixed parts (app bar, search field, description) once,
 * subscribes to five of the controller's fields and starts the fetch. Every later change goes
 * through Private::queue() to sync(), which reads the controller afresh, picks one of five body
 * states and swaps in a new body widget. Typing in the search field only reaches the controller;
 * the rows follow when its filteredRecords change. The subscriptions must stand before the fetch
 * starts, and handlers that can run later hold the controller by QPointer.
 */
#include "pages/companies/compact/company_list_detail_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/tap_row/tap_row.h"
#include "controller/company_list_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/refresh_controller.h"
#include "core/service_locator.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace compact_company_list_detail {

// One member: its name, contact person and "website | e-mail", with a chevron.
class RecordRow : public TapRow {
public:
    // The record must have its recordData, which is read below without a check; sync() leaves out
    // records that lack it. The tap handler keeps its own copy of the id, so the row does not
    // depend on the controller's record after it is built.
    RecordRow(const CompanyListRecord& record, QWidget* parent)
        : TapRow(
            [companyId = record.objectId] {
                core::Navigator::instance().to(
                    QStringLiteral("/company-profile"), QVariantMap { { QStringLiteral("id"), companyId } });
            },
            parent)
    {
        setObjectName(QStringLiteral("listRecordRow"));
        const CompanyRecordData& data = *record.recordData;
        auto* h = box::row(this, QMargins(16, 10, 16, 10));
        auto* v = new QVBoxLayout;
        v->setSpacing(2);
        // The title falls back in steps, and an empty text counts like a missing one: with name ""
        // and str "Acme" the row reads "Acme", and with both empty it reads "Unknown".
        QString title = data.name.value_or(QString());
        if (title.isEmpty())
            title = data.str.value_or(QString());
        if (title.isEmpty())
            title = QStringLiteral("Unknown");
        // Each line ends in "…" where the phone is too narrow for it: a long
        // name or address never widens the list.
        const auto line = [v](const QString& text, int px, int weight, tokens::Colour colour) {
            QLabel* label = profile::label(text, px, weight, colour);
            profile::elide(label);
            v->addWidget(label);
        };
        line(title, 15, 600, tokens::kTextOnSurface);
        const QString person = data.contactPerson.value_or(QString());
        if (!person.isEmpty())
            line(person, 13, 400, tokens::kSecondaryGrey);
        // Only the parts that have text are joined, so a record with a website and no e-mail shows
        // the website alone, without a dangling " | ".
        QStringList parts;
        for (const QString& part : { data.website.value_or(QString()), data.email.value_or(QString()) })
            if (!part.isEmpty())
                parts << part;
        if (!parts.isEmpty())
            line(parts.join(QStringLiteral(" | ")), 12, 400, tokens::kSecondaryGrey);
        h->addLayout(v, 1);
        h->addWidget(profile::icon(QStringLiteral("chevron_right"), 20, tokens::kNeutralGrey));
        // Labels and icon let the mouse through, so a press on them reaches the row itself. This
        // has to come after addLayout(), which makes the labels children of the row; before that,
        // findChildren() would miss them.
        for (QWidget* w : findChildren<QWidget*>())
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

EmptyStateWidget* empty(const QString& title, const QString& button, std::function<void()> onButton)
{
    EmptyStateWidget::Options o;
    o.imagePath = QStringLiteral(":/assets/svg/contact_tab.svg");
    o.buttonText = button;
    o.onButtonPressed = std::move(onButton);
    // An empty button text means no button at all, and onButton may then be an empty function, as
    // the "noList" state passes it.
    o.isPrimaryBtnShow = !button.isEmpty();
    o.isSecondaryBtnShow = false;
    auto* e = new EmptyStateWidget(title, o);
    e->setObjectName(QStringLiteral("listDetailEmpty"));
    return e;
}

} // namespace compact_company_list_detail

struct CompanyListDetailScreen::Private {
    CompanyListDetailScreen* q = nullptr;
    // Empty when the route carried no usable number; nothing is fetched then and Retry does
    // nothing.
    std::optional<qint64> id;
    QPointer<CompanyListDetailController> c;
    CustomAppBar* bar = nullptr;
    QLabel* description = nullptr;
    QVBoxLayout* bodyLayout = nullptr;
    QWidget* body = nullptr;
    RefreshController refresh;
    QString state;
    bool queued = false;
    // Declared last and therefore destroyed first, while the members its handlers use still exist.
    core::Lifetime lifetime;

    // Change handlers come here instead of calling sync() themselves, because a single fetch can
    // change several of the observed fields and each sync() builds a whole new body.
    void queue()
    {
        queueOnce(queued, q, [this] { sync(); });
    }

    void setBody(QWidget* w)
    {
        // The old body may hold the very button whose click led here, so it is deleted only once
        // control is back in the event loop. It is hidden at once so that it does not share the
        // layout with its successor until then.
        if (body) {
            body->hide();
            body->deleteLater();
        }
        body = w;
        bodyLayout->addWidget(w, 1);
    }

    void sync()
    {
        if (!c)
            return;
        using namespace compact_company_list_detail;
        const auto& held = c->listDetail.peek();
        bar->titleLabel()->setText(
            held && !held->listName.isEmpty() ? held->listName : QStringLiteral("Company Lists"));
        // A description of nothing but spaces is trimmed to empty, and its label is hidden so that
        // its margins leave no gap.
        const QString about = held ? held->listDescription.value_or(QString()).trimmed() : QString();
        description->setText(about);
        description->setVisible(!about.isEmpty());
        QPointer<CompanyListDetailController> guard(c);
        const std::optional<qint64> listId = id;
        // The order of the cases matters. The shimmer shows only while there is no list yet, so a
        // refresh keeps the present rows on screen. An error comes before the held list and
        // replaces the rows even if a list is held. Only after both is a missing list reported as
        // "noList".
        if (c->isLoading.peek() && !held) {
            state = QStringLiteral("loading");
            setBody(new TeamListShimmer);
        } else if (!c->errorMessage.peek().isEmpty()) {
            state = QStringLiteral("error");
            // The handler has copies of the guarded controller and the id, since it runs long
            // after this call. The fetch needs no callback: its outcome comes back through the
            // observed fields and another sync().
            setBody(empty(c->errorMessage.peek(), QStringLiteral("Retry"), [guard, listId] {
                if (guard && listId)
                    QCoro::connect(guard->fetchCompanyListDetail(*listId), guard.data(), [] {});
            }));
        } else if (!held) {
            state = QStringLiteral("noList");
            setBody(empty(QStringLiteral("No company lists found"), {}, {}));
        } else if (!c->filteredRecords.isEmpty()) {
            state = QStringLiteral("records");
            auto* scroll = new QScrollArea;
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            auto* rows = new QWidget;
            auto* v = box::column(rows, QMargins(0, 0, 0, 0), 0);
            for (const CompanyListRecord& r : c->filteredRecords.peek()) {
                // Keeps the precondition of RecordRow, which dereferences recordData.
                if (!r.recordData)
                    continue;
                v->addWidget(new RecordRow(r, rows));
                v->addWidget(profile::rule(tokens::kPanelBorder));
            }
            // Takes up the spare height, so a short list stays at the top instead of spreading its
            // rows.
            v->addStretch(1);
            scroll->setWidget(rows);
            Private* self = this;
            // The pull gesture ends only when refreshCompleted() is called after the fetch. That
            // continuation is tied to the screen, so it does not run on a Private that went away
            // with it.
            setBody(new AppSmartRefresh(scroll, &refresh, false,
                [self, guard] {
                    if (guard)
                        QCoro::connect(
                            guard->refreshCompanyListDetail(), self->q, [self] { self->refresh.refreshCompleted(); });
                },
                {}));
        } else {
            state = QStringLiteral("empty");
            // The same empty result has two causes: without a search text the list itself has no
            // companies, with one the search matched none of them.
            setBody(empty(c->searchQuery.peek().isEmpty() ? QStringLiteral("No companies in this list")
                                                          : QStringLiteral("No companies found"),
                QStringLiteral("Refresh"), [guard] {
                    if (guard)
                        QCoro::connect(guard->refreshCompanyListDetail(), guard.data(), [] {});
                }));
        }
    }
};

CompanyListDetailScreen::CompanyListDetailScreen(std::optional<qint64> id, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("companyListDetailScreen"));
    d->q = this;
    d->id = id;
    auto& locator = core::ServiceLocator::instance();
    // A controller already registered is taken over with its present state; otherwise a new one is
    // handed to the locator, which owns it. Either way it can outlive this screen.
    d->c = core::find<CompanyListDetailController>();
    if (!d->c)
        d->c = locator.put(std::make_unique<CompanyListDetailController>());
    QPointer<CompanyListDetailController> c(d->c);
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    CustomAppBar::Options o;
    o.title = QStringLiteral("Company Lists");
    o.showBackButton = true;
    o.centerTitle = true;
    // The search text lives in the controller and not in the screen, so it is cleared on the way
    // back; otherwise the next list opened with the same controller would start filtered.
    o.onBackPressed = [c] {
        if (c)
            c->clearSearch();
        core::Navigator::instance().back();
    };
    d->bar = new CustomAppBar(o, this);
    v->addWidget(d->bar);
    InlineSearchBar::Options so;
    so.controller = &d->c->searchController;
    so.onChanged = [c](const QString& text) {
        if (c)
            c->onSearchChanged(text);
    };
    auto* search = new InlineSearchBar(so, this);
    search->setObjectName(QStringLiteral("listDetailSearch"));
    search->setContentsMargins(16, 12, 16, 4);
    v->addWidget(search);
    d->description = profile::label(QString(), 13, 400, tokens::kTextSecondarySlate, this);
    d->description->setObjectName(QStringLiteral("listDescription"));
    d->description->setWordWrap(true);
    d->description->setContentsMargins(16, 8, 16, 8);
    v->addWidget(d->description);
    d->bodyLayout = new QVBoxLayout;
    v->addLayout(d->bodyLayout, 1);

    // A generic lambda, because the observed fields have different value types. The value is
    // ignored, as sync() reads all it needs from the controller.
    const auto onChange = [this](const auto&) { d->queue(); };
    core::onAnyChange(d->lifetime, onChange, d->c->listDetail, d->c->isLoading, d->c->errorMessage,
        d->c->filteredRecords, d->c->searchQuery);
    // Started after the subscriptions above, so no change made by the fetch is missed.
    if (id)
        d->lifetime.start(d->c->fetchCompanyListDetail(*id));
    // Called directly and not queued, so the screen has a body and a state when the constructor
    // returns.
    d->sync();
}

// Accepts any value that QVariant can turn into a whole number: 17 and "17" both give id 17. A
// missing "id" or a text such as "abc" leaves the id empty, and the screen still opens, without a
// fetch.
CompanyListDetailScreen* CompanyListDetailScreen::fromArguments(const QVariant& arguments, QWidget* parent)
{
    std::optional<qint64> id;
    const QVariant v = arguments.toMap().value(QStringLiteral("id"));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        id = n;
    return new CompanyListDetailScreen(id, parent);
}

// Defined here because unique_ptr needs the complete Private to delete it, and the header only
// declares it.
CompanyListDetailScreen::~CompanyListDetailScreen() = default;

// The state as of the last sync(); after a change in the controller it stays the old one until the
// queued sync() has run.
QString CompanyListDetailScreen::bodyState() const
{
    return d->state;
}

void CompanyListDetailScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}
