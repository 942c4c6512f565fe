/*
 * Supplies the building blocks of compact record screens: small widgets, the busy layer, the
 * recent-activities panel and the pickers for companies, partners and contacts. Most widgets are
 * created without a parent, so the caller has to put them in a layout or otherwise take ownership.
 * The panel redraws by emptying its body and filling it again from callbacks. Each picker pairs a
 * page-fetching coroutine with functions that give a row's label and id, then passes the choice to
 * the caller's callback.
 */
#include "pages/shared/records/compact_record_parts.h"

#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/details_widgets/labeled_value.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/companies_controller.h"
#include "controller/home_contacts.h"
#include "core/service_locator.h"
#include "models/company/company_model.h"
#include "models/contact/contact_model.h"
#include "utils/svg_gen_image.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/shared_pref.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace compact_record {

QVBoxLayout* column(QWidget* w, int spacing, int margin)
{
    auto* v = box::column(w, QMargins(margin, margin, margin, margin), spacing);
    return v;
}

// Empties a layout but leaves the layout itself usable. takeAt(0) hands over ownership of each
// item until none is left, and nested layouts are emptied by recursion before they are deleted.
void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // deleteLater waits for the event loop, so without hiding, the old widget could still
            // be seen over its replacement. The delay also lets a widget finish a signal handler
            // that led to this call.
            w->hide();
            w->deleteLater();
        }
        if (QLayout* inner = item->layout())
            clear(inner);
        // For a nested layout the item is the layout itself, so this deletes it, after the
        // recursion has dealt with its widgets.
        delete item;
    }
}

QWidget* letterAvatar(const QString& letter, QRgb fill, int radius, const QString& objectName)
{
    DtCardLook look;
    look.fill = QColor::fromRgba(fill);
    look.radius = radius;
    auto* circle = new DtPaintedCard(look);
    circle->setObjectName(objectName);
    // A side of twice the corner radius makes the card a circle: radius 18 gives 36 by 36 with a
    // 14-pixel letter. The letter never drops below 10 pixels, so radius 10 gets 10 rather than 6.
    circle->setFixedSize(2 * radius, 2 * radius);
    auto* l = box::row(circle, QMargins(0, 0, 0, 0));
    QLabel* t = profile::label(letter, std::max(10, radius - 4), 600, tokens::kWhite);
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(t);
    return circle;
}

QString firstLetter(const QString& name, const QString& fallback)
{
    const QString t = name.trimmed();
    // " ana" gives "A"; a name of spaces only gives the fallback, which is returned unchanged, not
    // upper-cased.
    return t.isEmpty() ? fallback : t.left(1).toUpper();
}

QPushButton* textButton(const QString& text, const QString& objectName, bool plus)
{
    auto* b = new QPushButton(text);
    b->setObjectName(objectName);
    if (plus) {
        b->setIcon(QIcon(SvgGenImage(QStringLiteral("assets/svg/plus.svg"))
                             .render(QSize(16, 16), QColor::fromRgba(tokens::kBrandBlue), 2.0)));
        b->setIconSize(QSize(16, 16));
    }
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;font-size:14px;font-weight:600;padding:4px 0;}")
                         .arg(tokens::css(tokens::kBrandBlue)));
    return b;
}

QWidget* sectionHeader(const QString& objectName, const QString& title, QPushButton* button, bool fixedHeight)
{
    auto* w = new QWidget;
    w->setObjectName(objectName);
    w->setProperty("sectionTitle", title);
    // A fixed header stays at 56 whatever it holds; with the minimum it can grow for taller
    // content.
    if (fixedHeight)
        w->setFixedHeight(56);
    else
        w->setMinimumHeight(56);
    auto* v = column(w, 0);
    v->addWidget(profile::rule(tokens::kBorderGrey));
    auto* h = box::row(nullptr, { 16, 8, 16, 8 });
    h->addWidget(profile::label(title, 16, 600, tokens::kTextOnSurface), 1);
    // A null button is allowed and leaves the whole row to the title.
    if (button)
        h->addWidget(button);
    v->addLayout(h, 1);
    return w;
}

LabeledValue* fieldRow(QVBoxLayout* into, const QString& label, const QString& value, std::optional<QColor> color)
{
    auto* row = new LabeledValue(label, value, color);
    row->setProperty("fieldLabel", label);
    into->addWidget(row);
    // Set after the row joins the layout: once it has a parent, setVisible(true) can't open it as
    // a window of its own. A hidden row stays in the layout and is still returned, so the caller
    // can update it.
    row->setVisible(row->isShown());
    return row;
}

QWidget* spinnerRow(const QString& objectName)
{
    auto* w = new QWidget;
    auto* h = box::row(w, QMargins(0, 16, 0, 16));
    // Equal stretches on both sides keep the spinner centred.
    h->addStretch(1);
    auto* spinner = new CircularProgress(28, QColor::fromRgba(tokens::kBrandBlue), w);
    spinner->setObjectName(objectName);
    h->addWidget(spinner);
    h->addStretch(1);
    return w;
}

DtOverlayRoute* busyDialog(const QString& spinnerName)
{
    OverlayOptions o;
    // With barrier and Escape dismissal both off, the layer stays up until code closes it, so a
    // push needs a matching `closeBusy` on every path.
    o.dismissOnBarrier = false;
    o.dismissOnEscape = false;
    auto* spinner = new CircularProgress(40);
    spinner->setObjectName(spinnerName);
    return DtOverlayRoute::push(spinner, o);
}

// Takes the pointer by reference and resets it, so a second call does nothing. A route destroyed
// in the meantime already reads as null and is skipped.
void closeBusy(QPointer<DtOverlayRoute>& busy)
{
    if (busy)
        busy->close();
    busy = nullptr;
}

// The panel has three appearances: a spinner while `loading` is true, a picture when there are no
// bubbles, and otherwise a scrolling list. `loading` and `bubbles` must be set because they are
// called at once; `watch` may be empty, and the panel is then filled just this once.
QWidget* recentActivities(const QString& objectName, std::function<bool()> loading,
    std::function<QList<QWidget*>()> bubbles, std::function<void(std::function<void()> refill, QWidget* host)> watch)
{
    auto* host = new QWidget;
    host->setObjectName(objectName);
    auto* v = column(host, 8);
    v->setContentsMargins(16, 12, 16, 12);
    v->addWidget(profile::label(QStringLiteral("Recent Activities"), 16, 600, tokens::kTextOnSurface));
    auto* body = new QWidget(host);
    auto* bv = column(body, 0);
    v->addWidget(body);
    // Keeps the layout as a raw pointer, so a refill must not run after the host is destroyed.
    // That is why `watch` also receives the host, to which a subscription can be tied.
    const auto fill = [bv, loading = std::move(loading), bubbles = std::move(bubbles)] {
        clear(bv);
        if (loading()) {
            bv->addWidget(spinnerRow(QStringLiteral("recentActivitiesSpinner")));
            return;
        }
        // Must return new widgets on every call: the ones from the previous fill were scheduled
        // for deletion by `clear`. It isn't called while loading, so no bubbles are created
        // without being placed.
        const QList<QWidget*> shown = bubbles();
        DtCardLook look;
        look.border = QColor::fromRgba(tokens::kBorderGrey);
        look.radius = 8;
        auto* box = new DtPaintedCard(look);
        box->setObjectName(QStringLiteral("recentActivitiesBox"));
        // The margin of 1 keeps the content off the card's edge, where the border is drawn.
        auto* boxLayout = column(box, 0, 1);
        if (shown.isEmpty()) {
            box->setFixedHeight(200);
            QLabel* picture = profile::icon(QStringLiteral("history"), 64, tokens::kSlateBorder);
            picture->setObjectName(QStringLiteral("noRecentActivity"));
            boxLayout->addWidget(picture, 1, Qt::AlignCenter);
            bv->addWidget(box);
            return;
        }
        // The height is fixed, so a long list scrolls inside the box instead of stretching the
        // page.
        box->setFixedHeight(300);
        auto* scroll = new QScrollArea(box);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* list = new QWidget;
        auto* lv = column(list, 16, 12);
        for (QWidget* bubble : shown)
            lv->addWidget(bubble);
        // Absorbs the spare height, so a few bubbles stay together at the top.
        lv->addStretch(1);
        scroll->setWidget(list);
        boxLayout->addWidget(scroll);
        bv->addWidget(box);
    };
    // The first fill happens before `watch` is given a copy of the closure, so the panel has
    // content even if no change is ever reported.
    fill();
    if (watch)
        watch(fill, host);
    return host;
}

void pickCompany(AssociateChoice confirm, QObject* context)
{
    // Registers the controller on first use; an existing one is kept, along with whatever it
    // holds.
    if (!core::isRegistered<CompaniesController>())
        core::ServiceLocator::instance().put(std::make_unique<CompaniesController>());
    auto fetch = [](qint64 page, QString search) -> QCoro::Task<PickerPage<CompanyData>> {
        PickerPage<CompanyData> out;
        // Looked up for each page and held weakly, because the controller may disappear while the
        // picker is open. Without it the page is simply empty, not failed.
        QPointer<CompaniesController> companies = core::find<CompaniesController>();
        if (!companies)
            co_return out;
        const Result<QList<json::Object>> rows
            = co_await companies->fetchCompaniesForPicker(int(page), std::move(search));
        // Passed on as a failed page, so the picker can tell an error from a search without
        // matches.
        if (!rows.ok())
            co_return PickerPage<CompanyData>::failed(rows.error);
        // Rows that can't be read as a company are skipped: 20 rows with one unreadable give 19,
        // and the rest of the page still shows.
        for (const json::Object& row : *rows.value)
            if (auto company = CompanyData::fromJson(row))
                out.rows.append(*company);
        co_return out;
    };
    UnifiedPickerOptions<CompanyData> o;
    o.iconPath = QStringLiteral("assets/svg/company.svg");
    o.searchHint = QStringLiteral("Search companies...");
    // The choice is delivered through `confirm`, so the completion handler has nothing left to do.
    QCoro::connect(UnifiedPickerBottomSheet::show<CompanyData>([](const CompanyData& x) { return x.companyName; },
                       fetch, [](const CompanyData& x) { return x.id; }, false, std::move(confirm),
                       QStringLiteral("Associate Company"), o),
        context, [] {});
}

void pickPartners(const QString& title, PartnerRows fetch, AssociateChoice assign, QObject* context)
{
    // Adapts the caller's fetch to the signature the picker expects. The rows stay raw JSON, and
    // the label and id are read from them by the functions below.
    auto page = [fetch](qint64 page, QString search) -> QCoro::Task<PickerPage<json::Object>> {
        co_return PickerPage<json::Object>::of(co_await fetch(int(page), std::move(search)));
    };
    UnifiedPickerOptions<json::Object> o;
    o.iconPath = QStringLiteral("assets/svg/partners_more.svg");
    o.searchHint = QStringLiteral("Search partners...");
    o.confirmButtonText = QStringLiteral("Assign");
    QCoro::connect(
        UnifiedPickerBottomSheet::show<json::Object>(
            [](const json::Object& row) {
                const json::Reader r(row, json::Rule::Convert);
                const QString business = r.string("business_name");
                const QString name = r.string("name");
                // Name "Ana" with business "Acme" shows as "Ana (Acme)"; without a business it is
                // just "Ana".
                return business.isEmpty() ? name : name + QStringLiteral(" (") + business + u')';
            },
            page, [](const json::Object& row) { return json::Reader(row, json::Rule::Convert).integer("id"); }, true,
            std::move(assign), title, o),
        context, [] {});
}

void pickContact(AssociateChoice confirm, QObject* context)
{
    auto fetch = [](qint64 page, QString search) -> QCoro::Task<PickerPage<ContactData>> {
        co_return PickerPage<ContactData>::of(
            co_await HomeContacts::ensure()->fetchContactsForPicker(int(page), std::move(search)));
    };
    UnifiedPickerOptions<ContactData> o;
    o.iconPath = QStringLiteral("assets/svg/contact_tab.svg");
    o.searchHint = QStringLiteral("Search contacts...");
    // Trimming the joined name removes the space left over when the first or last name is empty.
    QCoro::connect(UnifiedPickerBottomSheet::show<ContactData>(
                       [](const ContactData& x) { return QString(x.name + u' ' + x.lastName).trimmed(); }, fetch,
                       [](const ContactData& x) { return x.id; }, false, std::move(confirm),
                       QStringLiteral("Associate Contact"), o),
        context, [] {});
}

bool isOwnEntry(const QString& performer)
{
    const QString me = Session::userName.trimmed().toLower();
    // Same rule as in `logItem`: case and outer spaces don't count, and a blank session name owns
    // no entry, not even one with a blank performer.
    return !me.isEmpty() && me == performer.trimmed().toLower();
}

} // namespace compact_record
