/*
 * Shows one business by its id, with drawers to edit it. The constructor builds the waiting, error
 * and not-found pages of a stacked layout, subscribes to four controller values and starts the
 * load; from then on refreshView() runs on their changes and picks the page to show. The columns
 * are built from the held record and rebuilt when it differs from the copy last drawn. A drawer
 * gets a callback to refresh(), whose fetch comes back through the same subscriptions. The
 * controller may hold another business, so ids are compared before a record is shown or edited.
 */
#include "pages/business/business_profile_screen_desktop.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_body_stack.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/business_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/business/widgets/business_edit_drawers.h"
#include "pages/shared/profile/contact_profile_columns.h"
#include "pages/shared/profile/profile_folding_column.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/link_launcher.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// In pixels. The side columns, the wrap width of the card's title and the width at which the right
// column folds are all worked out from it.
constexpr int kBusinessSideWidth = 280;
// The least room the middle column's two-column grids read well in.
constexpr int kBusinessMiddleWidth = 520;

// Puts a column into a scroll area of the given width. The middle column passes 0 and gets its
// room from the stretch factor in its row.
QScrollArea* businessScroll(QWidget* content, int width)
{
    QScrollArea* area = profile::profileScrollArea(content, width);
    // QScrollArea::setWidget() turns this property on for its content, so it has to be turned off
    // after the content is in its area.
    content->setAutoFillBackground(false); // the page's grey shows through
    return area;
}

// Centres top, with an optional text under it, between two equal stretches. The text's label is
// made only when text is not empty, and it is named after the page: "businessProfileError" gives
// "businessProfileErrorText", the name the constructor looks for.
QWidget* businessCentred(const QString& name, QWidget* top, const QString& text)
{
    auto* w = new QWidget;
    w->setObjectName(name);
    auto* v = new QVBoxLayout(w);
    v->addStretch(1);
    v->addWidget(top, 0, Qt::AlignHCenter);
    if (!text.isEmpty()) {
        QLabel* l = profile::label(text, 15, 600, tokens::kTextSecondarySlate);
        l->setObjectName(name + QStringLiteral("Text"));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        v->addWidget(l, 0, Qt::AlignHCenter);
    }
    v->addStretch(1);
    return w;
}

// "MMM d, yyyy, HH:mm" in local time; a text that is no date as it is.
QString businessDateTime(const QString& text)
{
    // A blank text gives an empty string, which recordInfo() turns into "Not Available".
    if (text.trimmed().isEmpty())
        return {};
    // A text without a zone is read as local time. One that names its zone is converted: 09:30 UTC
    // is shown as 15:00 to a reader at UTC+5:30.
    const QDateTime at = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!at.isValid())
        return text;
    return app_clock::local(at).toString(QStringLiteral("MMM d, yyyy, HH:mm"));
}

QString businessWithScheme(const QString& link)
{
    const QString t = link.trimmed();
    return t.startsWith(QLatin1String("http")) ? t : QStringLiteral("https://") + t;
}

// Shared by the status section and the data highlights, so both show the same flag with the same
// colour and icon.
QWidget* businessActiveChip(bool active)
{
    return active
        ? profile::statusChip(QStringLiteral("Active"), tokens::kChipGreenText, QStringLiteral("check_circle"))
        : profile::statusChip(QStringLiteral("Inactive"), tokens::kDangerRed, QStringLiteral("cancel"));
}

// Returns null for a blank address, so a caller has to test the result or pass it where null means
// that there is no widget, as businessCompactRow() allows.
QWidget* businessMailValue(const QString& email)
{
    const QString t = email.trimmed();
    if (t.isEmpty())
        return nullptr;
    // The click comes long after this function has returned, so the handler captures the trimmed
    // text by value.
    QLabel* link = profile::clickableText(t, [t] { LinkLauncher::email(t); });
    profile::elide(link);
    return link;
}

// Works like businessMailValue(), null for a blank number included. The context is held as a
// QPointer, because the handler uses it at the time of the click and not now.
QWidget* businessPhoneValue(const QString& phone, QWidget* context)
{
    const QString t = phone.trimmed();
    if (t.isEmpty())
        return nullptr;
    QPointer<QWidget> ctx(context);
    QLabel* link = profile::clickableText(t, [t, ctx] { LinkLauncher::phone(t, ctx); });
    profile::elide(link);
    return link;
}

// A compact "Label: value" line of the summary card.
QWidget* businessCompactRow(const QString& caption, const QString& value, QWidget* view = nullptr)
{
    auto* row = new QWidget;
    auto* h = box::row(row, QMargins(0, 0, 0, 0), 6);
    QLabel* c = profile::label(caption + QStringLiteral(":"), 12, 500, tokens::kTextSecondarySlate);
    // The fixed width lines up the values of all rows: each starts 78 + 6 = 84 pixels from the
    // left edge.
    c->setFixedWidth(78);
    h->addWidget(c);
    // A given view takes the place of the text, and value is then not read. Without one, a blank
    // value reads "Not Available" in the disabled colour, so contactSummary() can pass the null
    // that businessMailValue() returns for a missing address.
    if (view) {
        h->addWidget(view, 1);
    } else {
        const QString t = value.trimmed();
        QLabel* v = profile::label(t.isEmpty() ? QStringLiteral("Not Available") : t, 12, 500,
            t.isEmpty() ? tokens::kDisabledText : tokens::kTextPrimarySlate);
        profile::elide(v);
        h->addWidget(v, 1);
    }
    return row;
}

} // namespace

// The page's state: the pages of the stack, the record last drawn, and the right column that can
// fold under the left one.
struct BusinessProfileScreenDesktop::Private {
    BusinessProfileScreenDesktop* q = nullptr;
    QPointer<BusinessController> ctrl;
    qint64 businessId = 0;
    QStackedLayout* stack = nullptr;
    QWidget* loading = nullptr;
    QWidget* failure = nullptr;
    // Points at the label inside failure; refreshView() writes the controller's error into it.
    QLabel* failureText = nullptr;
    QWidget* notFound = nullptr;
    // Null until the first record of this id is drawn, so it has to be tested before it is shown.
    QWidget* content = nullptr;
    // A copy of the record that content was built from. Comparing it with the held record tells
    // whether the columns have to be rebuilt.
    std::optional<Business> shown;
    profile::FoldingColumn rightColumn;
    core::Lifetime lifetime;

    // Makes the callback given to the drawers. It holds a guarded pointer because a drawer may
    // finish its save after the page has closed.
    std::function<void()> refresher() const
    {
        return [self = QPointer<BusinessProfileScreenDesktop>(q)] {
            if (self)
                self->refresh();
        };
    }

    // Picks one of four pages, tested in this order: waiting, failure, not found, record. One load
    // can run it several times, as each of the four subscribed values triggers it, so it decides
    // afresh from the current values.
    void refreshView()
    {
        if (!ctrl)
            return;
        const std::optional<Business>& held = ctrl->businessDetails.peek();
        // Only the record of this page's id stands on it.
        const bool own = held && held->id == businessId;
        // False while the controller is busy with another business. If this page has id 7 and
        // profileBusinessId is 9, an error or a missing record concerns 9 and says nothing about
        // 7.
        const bool asked = ctrl->profileBusinessId.peek() == businessId;
        // Without its own record the page waits while a load runs or until its id has been asked
        // for. With its own record it passes this test, so a reload leaves the columns on screen
        // and does not flash the spinner.
        if (!own && (ctrl->isProfileLoading.peek() || !asked)) {
            stack->setCurrentWidget(loading);
            return;
        }
        // An error counts once the load has ended and if it belongs to this id. This test comes
        // before the one for the record, so a failed reload shows the error even while the old
        // record is still held.
        if (asked && !ctrl->profileError.peek().isEmpty() && !ctrl->isProfileLoading.peek()) {
            failureText->setText(ctrl->profileError.peek());
            stack->setCurrentWidget(failure);
            return;
        }
        // Here this id has been asked for, the load has ended and there is no error, so a record
        // that is still absent was not found.
        if (!own) {
            stack->setCurrentWidget(notFound);
            return;
        }
        // Nothing has changed since the columns were drawn, so they are kept along with their
        // scroll positions. They still have to be brought to the front, since the spinner or the
        // error may be showing.
        if (content && shown && *shown == *held) {
            stack->setCurrentWidget(content);
            return;
        }
        shown = *held;
        profile::replaceBody(stack, content, [&] { return buildColumns(*held); });
        // buildColumns() has just given rightColumn new widgets, so the folding has to be worked
        // out again for the present width.
        rightColumn.arrange();
    }

    // Builds the three columns for one state of the record. b is a reference meant for the time of
    // building; the click handlers made below capture copies of what they need.
    QWidget* buildColumns(const Business& b)
    {
        auto* w = new QWidget(q);
        w->setObjectName(QStringLiteral("businessProfileColumns"));
        auto* h = box::row(w, QMargins(16, 16, 16, 16), 16);
        auto* left = new QWidget;
        QVBoxLayout* lc = profile::column(left, 14);
        lc->addWidget(profileCard(b));
        lc->addWidget(profile::sidebarCard(statusSection(b)));
        lc->addWidget(profile::sidebarCard(aboutSection(b)));
        lc->addStretch(1);
        QScrollArea* leftScroll = businessScroll(left, kBusinessSideWidth);
        leftScroll->setObjectName(QStringLiteral("leftColumn"));
        h->addWidget(leftScroll);
        // The one column added here with a stretch factor, so spare width goes to it. With three
        // columns on a page of 1300 pixels it gets 1300 - 2 * 280 - 4 * 16 = 676.
        h->addWidget(middleColumn(b), 1);
        // This column is not added to the row here: rightColumn takes it and places it by the
        // page's width. The limit given below is 2 * 280 + 4 * 16 + 520 = 1144 pixels: two side
        // columns, the row's two margins and two gaps, and the middle column's least width.
        auto* right = new QWidget;
        QVBoxLayout* rc = profile::column(right, 14);
        rc->addWidget(profile::sidebarCard(recordInfo(b)));
        rc->addWidget(profile::sidebarCard(contactSummary(b)));
        rc->addStretch(1);
        // Three columns while the middle one keeps its room; otherwise the
        // right column's cards continue under the left column's.
        rightColumn.build(q, h, left, right, kBusinessSideWidth,
            [] { return 2 * kBusinessSideWidth + 4 * 16 + kBusinessMiddleWidth; });
        return w;
    }

    // The identity card copes with missing values: a blank name gives "?" in the circle and a dash
    // as the title, a blank address leaves out the mail line, and without any tile the rule and
    // the row of actions are left out too.
    QWidget* profileCard(const Business& b)
    {
        auto* content = new QWidget;
        QVBoxLayout* v = profile::column(content, 10);
        const QString name = b.businessName.trimmed();
        QWidget* avatar = profile::initialsCircle(name.isEmpty() ? QStringLiteral("?") : profile::initials(name), 80,
            profile::nameColour(name), profile::nameColour(name));
        v->addWidget(avatar, 0, Qt::AlignHCenter);
        QLabel* title = profile::label(name.isEmpty() ? QStringLiteral("—") : name, 17, 700);
        title->setObjectName(QStringLiteral("businessProfileName"));
        title->setAlignment(Qt::AlignCenter);
        // The title has 280 - 40 = 240 pixels before it has to wrap or be cut.
        profile::wrapOrElide(title, kBusinessSideWidth - 40);
        v->addWidget(title);
        if (QWidget* mail = businessMailValue(b.user.email)) {
            // businessMailValue() returns a plain QWidget, so the label has to be cast back before
            // its text can be centred.
            if (auto* l = qobject_cast<QLabel*>(mail))
                l->setAlignment(Qt::AlignCenter);
            v->addWidget(mail);
        }
        QList<QWidget*> tiles;
        const QString email = b.user.email.trimmed();
        const QString phone = b.user.contact.trimmed();
        // value_or() makes an absent link and a blank one the same, so one isEmpty() test below
        // covers both.
        const QString site = b.websiteUrl.value_or(QString()).trimmed();
        const QString linkedin = b.linkedinUrl.value_or(QString()).trimmed();
        if (!email.isEmpty())
            tiles << profile::actionTile(QStringLiteral("mail_outline"), QStringLiteral("Email"), tokens::kBrandBlue,
                true, [email] { LinkLauncher::open(QStringLiteral("mailto:") + email); });
        if (!phone.isEmpty())
            tiles << profile::actionTile(QStringLiteral("call"), QStringLiteral("Call"), tokens::kChipGreenText, true,
                [phone] { LinkLauncher::open(QStringLiteral("tel:") + phone); });
        if (!site.isEmpty())
            tiles << profile::actionTile(QStringLiteral("language"), QStringLiteral("Website"), tokens::kBrandBlueDeep,
                true, [site] { LinkLauncher::open(businessWithScheme(site)); });
        if (!linkedin.isEmpty())
            tiles << profile::actionTile(QStringLiteral("work"), QStringLiteral("LinkedIn"), tokens::kBrandBlue, true,
                [linkedin] { LinkLauncher::open(businessWithScheme(linkedin)); });
        if (!tiles.isEmpty()) {
            v->addWidget(profile::rule(tokens::kBorderGrey));
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("businessQuickActions"));
            auto* rh = box::row(row, QMargins(0, 0, 0, 0));
            // The tiles share the card's width, however many there are.
            for (QWidget* t : tiles) {
                // Ignored takes the tile's size hint out of the reckoning, and the zero minimum
                // lets it shrink. The equal stretch factors then divide the row: four tiles get
                // about a quarter each, and a single one gets all of it.
                t->setSizePolicy(QSizePolicy::Ignored, t->sizePolicy().verticalPolicy());
                t->setMinimumWidth(0);
                rh->addWidget(t, 1);
            }
            v->addWidget(row);
        }
        return profile::sidebarCard(content);
    }

    QWidget* statusSection(const Business& b)
    {
        auto* w = new QWidget;
        QVBoxLayout* v = profile::column(w, 10);
        v->addWidget(profile::sectionHeader(QStringLiteral("flag"), QStringLiteral("Business Status")));
        // The text is left empty because the chip is passed as the row's value.
        v->addWidget(profile::fieldRow(
            QStringLiteral("toggle_on"), QStringLiteral("Status"), {}, businessActiveChip(b.isActive)));
        v->addWidget(profile::fieldRow(QStringLiteral("public"), QStringLiteral("Country"), b.country));
        return w;
    }

    QWidget* aboutSection(const Business& b)
    {
        auto* w = new QWidget;
        QVBoxLayout* v = profile::column(w, 10);
        v->addWidget(profile::sectionHeader(QStringLiteral("info"), QStringLiteral("About")));
        v->addWidget(profile::fieldRow(QStringLiteral("person"), QStringLiteral("Contact Person"), b.user.name));
        // The raw text is passed beside the link. For a blank address the link is null, and the
        // text is all that the row is given.
        v->addWidget(profile::fieldRow(
            QStringLiteral("mail_outline"), QStringLiteral("Email"), b.user.email, businessMailValue(b.user.email)));
        v->addWidget(profile::fieldRow(
            QStringLiteral("call"), QStringLiteral("Contact"), b.user.contact, businessPhoneValue(b.user.contact, q)));
        v->addWidget(profile::fieldRow(QStringLiteral("public"), QStringLiteral("Country"), b.country));
        return w;
    }

    // Builds four sections, three of them with an edit action. An action looks up the record when
    // it is pressed and does not use b, so the drawer opens on what the controller holds at that
    // time.
    QWidget* middleColumn(const Business& b)
    {
        auto* w = new QWidget;
        QVBoxLayout* v = profile::column(w, 16);
        const auto date = [](const QString& t) { return businessDateTime(t); };
        v->addWidget(profile::overviewSection(QStringLiteral("insights"), QStringLiteral("Data Highlights"),
            profile::twoColGrid(
                { profile::fieldRow(QStringLiteral("event"), QStringLiteral("Created On"), date(b.createdOn)),
                    profile::fieldRow(QStringLiteral("update"), QStringLiteral("Updated At"), date(b.updatedAt)),
                    profile::fieldRow(QStringLiteral("login"), QStringLiteral("Last Login"), b.user.customLastLogin),
                    profile::fieldRow(
                        QStringLiteral("toggle_on"), QStringLiteral("Status"), {}, businessActiveChip(b.isActive)) })));
        QPointer<BusinessProfileScreenDesktop> page(q);
        const std::function<void()> reload = refresher();
        const qint64 id = businessId;
        QPointer<BusinessController> c = ctrl;
        // The drawers edit the record of this page's id only.
        const auto shownRecord = [c, id]() -> std::optional<Business> {
            // The order of the tests matters: the controller must be alive before its record is
            // read, and a record must be held before its id is. If another business is held by
            // now, the result is empty and the press does nothing.
            if (!c || !c->businessDetails.peek() || c->businessDetails.peek()->id != id)
                return std::nullopt;
            return c->businessDetails.peek();
        };
        v->addWidget(profile::overviewSection(QStringLiteral("business"), QStringLiteral("Business Details"),
            profile::twoColGrid(
                { profile::fieldRow(QStringLiteral("business"), QStringLiteral("Business Name"), b.businessName),
                    profile::fieldRow(QStringLiteral("place"), QStringLiteral("Address"), b.address),
                    profile::fieldRow(QStringLiteral("location_city"), QStringLiteral("City"), b.city),
                    profile::fieldRow(QStringLiteral("map"), QStringLiteral("State"), b.state),
                    profile::fieldRow(QStringLiteral("public"), QStringLiteral("Country"), b.country),
                    profile::fieldRow(QStringLiteral("markunread_mailbox"), QStringLiteral("Zip Code"),
                        b.zipCode.value_or(QString())) }),
            [page, shownRecord, reload] {
                // The drawer needs both a record and a living page, as the page is its context. If
                // either is missing the press is ignored.
                if (const auto r = shownRecord(); r && page)
                    showBusinessDetailsEditDrawer(*r, page, reload);
            }));
        v->addWidget(profile::overviewSection(QStringLiteral("person"), QStringLiteral("Contact Person"),
            profile::twoColGrid({ profile::fieldRow(QStringLiteral("person"), QStringLiteral("Name"), b.user.name),
                profile::fieldRow(QStringLiteral("mail_outline"), QStringLiteral("Email"), b.user.email,
                    businessMailValue(b.user.email)),
                profile::fieldRow(QStringLiteral("call"), QStringLiteral("Contact"), b.user.contact,
                    businessPhoneValue(b.user.contact, q)) }),
            [page, shownRecord, reload] {
                if (const auto r = shownRecord(); r && page)
                    showBusinessContactPersonEditDrawer(*r, page, reload);
            }));
        // An absent address and a blank one both give null, so no link is made for them.
        const auto link = [](const std::optional<QString>& url) {
            const QString t = url.value_or(QString()).trimmed();
            return t.isEmpty() ? nullptr : profile::linkValue(t);
        };
        v->addWidget(profile::overviewSection(QStringLiteral("share"), QStringLiteral("Social Media"),
            profile::twoColGrid({ profile::fieldRow(QStringLiteral("language"), QStringLiteral("Website"),
                                      b.websiteUrl.value_or(QString()), link(b.websiteUrl)),
                profile::fieldRow(QStringLiteral("work"), QStringLiteral("LinkedIn URL"),
                    b.linkedinUrl.value_or(QString()), link(b.linkedinUrl)),
                profile::fieldRow(QStringLiteral("thumb_up"), QStringLiteral("Facebook URL"),
                    b.facebookUrl.value_or(QString()), link(b.facebookUrl)),
                profile::fieldRow(QStringLiteral("tag"), QStringLiteral("X (Twitter) URL"),
                    b.xTwitterUrl.value_or(QString()), link(b.xTwitterUrl)) }),
            [page, shownRecord, reload] {
                if (const auto r = shownRecord(); r && page)
                    showBusinessSocialMediaEditDrawer(*r, page, reload);
            }));
        v->addStretch(1);
        QScrollArea* area = businessScroll(w, 0);
        area->setObjectName(QStringLiteral("middleColumn"));
        return area;
    }

    QWidget* recordInfo(const Business& b)
    {
        auto* w = new QWidget;
        QVBoxLayout* v = profile::column(w, 10);
        v->addWidget(profile::sectionHeader(QStringLiteral("fingerprint"), QStringLiteral("Record Info")));
        // Handles the empty text that businessDateTime() returns for a blank date. A date it could
        // not parse is not empty and is shown as it came.
        const auto orNa = [](const QString& t) { return t.isEmpty() ? QStringLiteral("Not Available") : t; };
        v->addWidget(profile::timelineRow(QStringLiteral("Created On"), orNa(businessDateTime(b.createdOn))));
        v->addWidget(profile::timelineRow(QStringLiteral("Updated At"), orNa(businessDateTime(b.updatedAt))));
        v->addWidget(profile::timelineRow(
            QStringLiteral("Status"), b.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive")));
        return w;
    }

    QWidget* contactSummary(const Business& b)
    {
        auto* w = new QWidget;
        QVBoxLayout* v = profile::column(w, 10);
        v->addWidget(profile::sectionHeader(QStringLiteral("contacts"), QStringLiteral("Contact Person")));
        auto* head = new QWidget;
        auto* hh = box::row(head, QMargins(0, 0, 0, 0));
        // Trimmed before the test, so a name made of spaces counts as missing and gets the "?" and
        // the dash.
        const QString name = b.user.name.trimmed();
        hh->addWidget(profile::initialsCircle(name.isEmpty() ? QStringLiteral("?") : profile::initials(name), 36,
            tokens::kBrandBlue, tokens::kBrandBlueDeep));
        auto* names = new QWidget;
        QVBoxLayout* nv = profile::column(names, 2);
        QLabel* n = profile::label(name.isEmpty() ? QStringLiteral("—") : name, 13, 600);
        profile::elide(n);
        nv->addWidget(n);
        QLabel* bn = profile::label(b.businessName, 12, 400, tokens::kTextSecondarySlate);
        profile::elide(bn);
        nv->addWidget(bn);
        hh->addWidget(names, 1);
        v->addWidget(head);
        v->addWidget(businessCompactRow(QStringLiteral("Email"), b.user.email, businessMailValue(b.user.email)));
        v->addWidget(businessCompactRow(QStringLiteral("Last Login"), b.user.customLastLogin));
        v->addWidget(businessCompactRow(QStringLiteral("User Type"), b.user.userType));
        // A label of its own carries the status colour and the bold weight; passed as the row's
        // view, it replaces the plain text.
        QLabel* status = profile::label(b.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive"), 12, 700,
            b.isActive ? tokens::kChipGreenText : tokens::kDangerRed);
        v->addWidget(businessCompactRow(QStringLiteral("Status"), {}, status));
        return w;
    }
};

// The stacked pages are made first, then the subscriptions, then the load is started. A value that
// changes as soon as the load begins therefore already finds its listener and the widgets that
// refreshView() needs.
BusinessProfileScreenDesktop::BusinessProfileScreenDesktop(
    BusinessController* controller, qint64 businessId, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->businessId = businessId;
    setObjectName(QStringLiteral("businessProfileScreenDesktop"));
    if (!controller)
        controller = core::findOrPut<BusinessController>();
    d->ctrl = controller;
    d->stack = new QStackedLayout(this);
    d->loading = profile::spinnerBody(QStringLiteral("businessProfileLoading"));
    d->failureText = nullptr;
    // The text is a single space and not empty, because businessCentred() makes no label for an
    // empty text and findChild() below would then return null. refreshView() puts the real message
    // in.
    d->failure = businessCentred(QStringLiteral("businessProfileError"),
        profile::icon(QStringLiteral("error_outline"), 56, tokens::kDangerRed), QStringLiteral(" "));
    d->failureText = d->failure->findChild<QLabel*>(QStringLiteral("businessProfileErrorText"));
    d->notFound = businessCentred(QStringLiteral("businessNotFound"),
        profile::icon(QStringLiteral("business"), 64, tokens::kDisabledText), QStringLiteral("Business not found"));
    d->stack->addWidget(d->loading);
    d->stack->addWidget(d->failure);
    d->stack->addWidget(d->notFound);
    if (d->ctrl) {
        for (core::RxNotifier* n : { d->ctrl->businessDetails.notifier(), d->ctrl->isProfileLoading.notifier(),
                 d->ctrl->profileError.notifier(), d->ctrl->profileBusinessId.notifier() })
            core::onChange(n, d->lifetime, [this] { d->refreshView(); });
        d->ctrl->initBusinessProfile(QVariantMap { { QStringLiteral("id"), businessId } });
    }
    // Sets the first page without waiting for a change. With no controller it returns at once, and
    // the stack stays on the widget added first, the spinner.
    d->refreshView();
}

BusinessProfileScreenDesktop::~BusinessProfileScreenDesktop()
{
    // Ends the subscriptions while the members still exist, so a late change cannot run
    // refreshView() on a page that is being taken apart.
    d->lifetime.cut();
}

void BusinessProfileScreenDesktop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The place of the right column depends on the page's width, so it is checked after each
    // resize.
    d->rightColumn.arrange();
}

void BusinessProfileScreenDesktop::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Checked again on showing, since the width may not have been settled while the page was
    // hidden.
    d->rightColumn.arrange();
}

void BusinessProfileScreenDesktop::refresh()
{
    if (d->ctrl) {
        // The asked id is set before the fetch because the controller may have turned to another
        // business since. refreshView() heeds an error only when this id is the page's own. The
        // result arrives through the subscriptions, so the callback on the next line has nothing
        // to do.
        d->ctrl->profileBusinessId = std::optional<qint64>(d->businessId);
        QCoro::connect(d->ctrl->fetchBusinessById(d->businessId), this, [] {});
    }
}
