/*
 * Builds the widget trees of the contact profile: two sidebars and the overview, notes and meeting
 * bodies. The builders read a ContactDetails once and return fresh widgets, so changed contact
 * data shows only after the caller builds them again; the two activity lists are the exception and
 * redraw when the controller's contactLogs change. Edits and pickers open in drawers, which
 * receive the refresh callback to run after a successful save. Their click handlers hold copies of
 * the data plus guarded pointers, because they run long after the build and possibly after the
 * page has gone. The note draft and its saving flag live in the caller's ProfileNoteState.
 */
#include "pages/contacts/profile/contact_profile_columns.h"

#include "common_widgets/desktop/dt_avatar.h"
#include "common_widgets/desktop/dt_style.h"
#include "controller/contact_detail_controller.h"
#include "models/contact/contact_details.h"
#include "pages/contacts/profile/contact_edit_drawers_desktop.h"
#include "pages/contacts/profile/contact_profile_allocation.h"
#include "pages/contacts/profile/contact_profile_linkedin.h"
#include "pages/contacts/profile/profile_widgets.h"
#include "service/api_path.h"
#include "service/contact_service.h"
#include "service/api_service.h"
#include "utils/link_launcher.h"
#include "utils/plain_text.h"
#include "utils/methods.h"
#include "utils/toast.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Installs the layout on w, which then owns it, so callers never delete the result. Call it once
// per widget: Qt does not replace a layout that is already installed.
QVBoxLayout* column(QWidget* w, int spacing = 14, int margin = 0)
{
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(margin, margin, margin, margin);
    v->setSpacing(spacing);
    return v;
}

// A missing value becomes an empty string, so callers need a single isEmpty() test for both
// "missing" and "blank".
QString textContactProfileColumns(const std::optional<QString>& v)
{
    return v.value_or(QString());
}

// An absent key and a JSON null both give an empty string, which lets partnerEntry chain its
// fallbacks with isEmpty(). Other kinds of value are turned into text by displayText.
QString stringOf(const json::Object& o, std::string_view key)
{
    const json::Value* v = o.if_contains(key);
    return v && !v->is_null() ? json::displayText(*v) : QString();
}

// Elements that are not objects are dropped here, so the number in the "Allocated to (n)" title
// equals the number of partnerEntry rows below it. The objects are copied and the list does not
// depend on d afterwards.
QList<json::Object> partnerEntries(const ContactDetails& d)
{
    QList<json::Object> out;
    for (const json::Value& v : d.partnerAssignments)
        if (v.is_object())
            out.append(v.as_object());
    return out;
}

// Blank and unparsable input both give an empty string, and partnerEntry leaves out the "Assigned"
// line in that case.
QString shortDate(const QString& iso)
{
    if (iso.trimmed().isEmpty())
        return {};
    QDateTime dt = QDateTime::fromString(iso.trimmed(), Qt::ISODateWithMs);
    if (!dt.isValid())
        return {};
    // The shift to local time comes before the date is taken, because it can change the day:
    // 2024-03-05T20:00:00Z is 01:30 on the next day at UTC+5:30 and shows as "6 Mar 2024".
    return QLocale(QLocale::English).toString(dt.toLocalTime().date(), QStringLiteral("d MMM yyyy"));
}

// A round icon button with a caption. Whether it is enabled is fixed at construction; a disabled
// tile is drawn pale, says "unavailable" in its tooltip and ignores clicks. `live` adds a green
// dot, but only to an enabled tile.
class ActionTile : public QWidget {
public:
    ActionTile(const QString& iconName, const QString& labelText, QRgb color, bool enabled, bool live,
        std::function<void()> action)
        : m_action(std::move(action))
        , m_enabled(enabled)
    {
        // The visible caption is part of the object name, as in "actionTile_Email", so changing
        // the caption also changes the name by which the tile can be found.
        setObjectName(QStringLiteral("actionTile_") + labelText);
        setToolTip(enabled ? labelText : labelText + QStringLiteral(" unavailable"));
        auto* v = column(this, 7);
        auto* circle = new QFrame;
        circle->setFixedSize(40, 40);
        circle->setStyleSheet(enabled
                ? QStringLiteral("background:%1;border-radius:20px;").arg(QColor::fromRgba(color).name())
                : QStringLiteral("background:white;border:1px solid #E2E8F0;border-radius:20px;"));
        auto* cl = new QHBoxLayout(circle);
        // Margins of 11 px leave 40 - 22 = 18 px inside the circle, exactly the icon's size;
        // change the three numbers together.
        cl->setContentsMargins(11, 11, 11, 11);
        cl->addWidget(profile::icon(iconName, 18, enabled ? 0xFFFFFFFF : 0xFFE2E8F0));
        if (enabled && live) {
            auto* dot = new QFrame(circle);
            dot->setObjectName(QStringLiteral("liveDot"));
            // Placed by hand instead of by the layout so that it overlaps the circle: x 28 plus
            // width 12 ends at 40, flush with the circle's right edge.
            dot->setGeometry(28, 0, 12, 12);
            dot->setStyleSheet(QStringLiteral("background:#15803D;border:2px solid white;border-radius:6px;"));
        }
        v->addWidget(circle, 0, Qt::AlignHCenter);
        v->addWidget(profile::label(labelText, 10, 600, enabled ? 0xFF1E293B : 0xFFE2E8F0), 0, Qt::AlignHCenter);
        if (enabled)
            setCursor(Qt::PointingHandCursor);
    }
    bool isActionEnabled() const { return m_enabled; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Qt delivers the release to the widget that was pressed even when the pointer has left
        // it, so the rect test lets the user cancel a click by dragging away.
        if (m_enabled && m_action && rect().contains(e->position().toPoint())) {
            // The copy keeps the function and its captures alive for the whole call, even if the
            // action leads to this tile being deleted.
            const auto run = m_action;
            run();
        }
    }

private:
    std::function<void()> m_action;
    bool m_enabled;
};

// The card's top: the banner across the card's width, the badges at its
// right, the avatar ring centred and overlapping the banner's lower half.
// It follows the card's width (narrower while the column scrolls).
class ProfileCoverHeader : public QWidget {
public:
    // The height is the ring's bottom edge: it starts at 36 and is 88 high, which makes 124. A
    // larger or lower ring would be cut off unless this grows with it. The pointers below refer to
    // children of this widget and stay null for parts that the contact does not need.
    ProfileCoverHeader() { setFixedHeight(124); }
    QWidget* banner = nullptr;
    QWidget* badges = nullptr;
    QWidget* ring = nullptr;
    QWidget* tick = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Nothing here is in a layout, so every position is worked out again from the width. The
        // badges are only moved, never resized, and must have their final size before this runs.
        const int w = width();
        if (banner)
            banner->setGeometry(0, 0, w, 80);
        if (badges)
            badges->move(w - 8 - badges->width(), 8);
        // Centres the 88 px ring: a width of 300 gives x = 106. Its top at 36 leaves 44 px, half
        // the ring, over the 80 px banner.
        const int ringX = (w - 88) / 2;
        if (ring)
            ring->move(ringX, 36);
        if (tick)
            tick->move(ringX + 62, 36 + 62);
    }
};

// Stacks the cover, name, optional headline and business, a rule and the four action tiles. Blank
// optional parts are left out together with the spacing before them, so no gap remains.
QWidget* profileCard(const ContactDetails& d)
{
    const QString name = profile::displayName(d);
    auto* card = new QWidget;
    auto* v = column(card, 0);
    auto* cover = new ProfileCoverHeader;
    // The children of the cover overlap, and Qt paints later siblings on top. The order banner,
    // badges, ring, tick must therefore stay as it is, or the banner would hide the rest.
    auto* banner = new QFrame(cover);
    banner->setStyleSheet(QStringLiteral(
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 #1E3A8A,stop:1 #0A66C2);border-radius:8px;"));
    cover->banner = banner;
    // The flags are optional booleans and a missing one counts as false. The holder is created
    // only when at least one badge will go into it.
    if (d.openToWork.value_or(false) || d.isPremium.value_or(false)) {
        auto* badges = new QWidget(cover);
        auto* bl = new QHBoxLayout(badges);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(5);
        if (d.openToWork.value_or(false)) {
            QLabel* b = profile::label(QStringLiteral("OPEN TO WORK"), 8, 800, 0xFFC2410C);
            // Appending keeps whatever style profile::label has already set; assigning the new
            // rules alone would discard its font and colour. The same pattern is used for the
            // other styled labels here.
            b->setStyleSheet(b->styleSheet()
                + QStringLiteral("background:#FFEDD5;border:1px solid #FDBA74;border-radius:3px;padding:2px 4px;"));
            bl->addWidget(b);
        }
        if (d.isPremium.value_or(false)) {
            QLabel* b = profile::label(QStringLiteral("PREMIUM"), 8, 800, 0xFFB45309);
            b->setToolTip(QStringLiteral("LinkedIn Premium"));
            b->setStyleSheet(b->styleSheet()
                + QStringLiteral("background:#FEF3C7;border:1px solid #E5B968;border-radius:3px;padding:2px 4px;"));
            bl->addWidget(b);
        }
        // The cover reads badges->width() when it places them at the right edge, so the holder has
        // to take its size from its labels first.
        badges->adjustSize();
        cover->badges = badges;
    }
    auto* ring = new QFrame(cover);
    ring->resize(88, 88);
    // A radius of 44 is half of 88 and turns the square frame into a circle.
    ring->setStyleSheet(QStringLiteral("background:white;border-radius:44px;"));
    cover->ring = ring;
    // An empty picture address is passed as "no picture" instead of as an empty string, so the
    // avatar can tell the two cases apart.
    auto* avatar = new DtAvatar(
        name, d.profilePicture.isEmpty() ? std::nullopt : std::optional<QString>(d.profilePicture), 80, ring);
    avatar->setObjectName(QStringLiteral("profileAvatar"));
    // The 80 px avatar at offset 4 in the 88 px ring leaves a white border of 4 px on each side.
    avatar->move(4, 4);
    if (d.verified.value_or(false)) {
        // Created after the ring, so that it is painted above it.
        auto* tick = profile::icon(QStringLiteral("verified"), 20, 0xFF22C55E, cover);
        tick->setObjectName(QStringLiteral("verifiedTick"));
        cover->tick = tick;
    }
    v->addWidget(cover);
    v->addSpacing(6);
    QLabel* nameLabel = profile::label(name.isEmpty() ? QStringLiteral("—") : name, 16, 700);
    nameLabel->setObjectName(QStringLiteral("profileName"));
    nameLabel->setAlignment(Qt::AlignHCenter);
    nameLabel->setWordWrap(true);
    v->addWidget(nameLabel);
    if (!profile::headlineText(d).isEmpty()) {
        v->addSpacing(8);
        QLabel* h = profile::label(profile::headlineText(d), 12, 600, 0xFF475569);
        h->setAlignment(Qt::AlignHCenter);
        h->setWordWrap(true);
        v->addWidget(h);
    }
    if (!d.businessName.isEmpty()) {
        v->addSpacing(3);
        QLabel* b = profile::label(QStringLiteral("🏢 ") + d.businessName, 11, 500, 0xFF64748B);
        b->setAlignment(Qt::AlignHCenter);
        v->addWidget(b);
    }
    v->addSpacing(14);
    auto* rule = new QFrame;
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background:#EEF2F7;"));
    v->addWidget(rule);
    v->addSpacing(12);
    auto* actions = new QWidget;
    auto* al = new QHBoxLayout(actions);
    al->setContentsMargins(0, 0, 0, 0);
    const QString email = textContactProfileColumns(d.email);
    const QString phone = profile::phoneOf(d).trimmed();
    // True only when the conversation record is present and its WhatsApp flag is set. It controls
    // the dot alone; the tile itself is enabled by the phone number.
    const bool whatsappLive = d.isConversationStarted && d.isConversationStarted->whatsapp;
    // The launch handlers pass this row on as their context widget. The guard turns null when the
    // row is deleted, where a plain pointer would dangle.
    QPointer<QWidget> ctx(actions);
    // The handlers capture the strings by value because d is only a reference and may be gone at
    // the time of the click. The equal stretch of 1 gives the four tiles the same share of the
    // width.
    al->addWidget(new ActionTile(QStringLiteral("mail_outline"), QStringLiteral("Email"), 0xFFEA4335, !email.isEmpty(),
                      false, [email] { LinkLauncher::email(email); }),
        1);
    al->addWidget(new ActionTile(QStringLiteral("phone"), QStringLiteral("Call"), 0xFF22C55E, !phone.isEmpty(), false,
                      [phone, ctx] { LinkLauncher::phone(phone, ctx); }),
        1);
    al->addWidget(new ActionTile(QStringLiteral("chat_bubble_outline"), QStringLiteral("WhatsApp"), 0xFF25D366,
                      !phone.isEmpty(), whatsappLive, [phone, ctx] { LinkLauncher::whatsapp(phone, ctx); }),
        1);
    const QString linkedin = d.personLinkedinUrl;
    al->addWidget(new ActionTile(QStringLiteral("work_outline"), QStringLiteral("LinkedIn"), 0xFF0A66C2,
                      !linkedin.isEmpty(), false, [linkedin, ctx] { LinkLauncher::linkedin(linkedin, ctx); }),
        1);
    v->addWidget(actions);
    return profile::sidebarCard(card, 16);
}

// The title takes all spare width, which pushes `trailing` to the right edge. The header takes
// ownership of `trailing`; null means a header without a button.
QWidget* sectionHeader(const QString& iconName, const QString& title, QWidget* trailing = nullptr)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(profile::icon(iconName, 16, 0xFF2196F3));
    h->addWidget(profile::label(title, 13, 600), 1);
    if (trailing)
        h->addWidget(trailing);
    return w;
}

// Shows up to three blocks, each only when it has text. One hint replaces them when headline, bio
// and location are all empty.
QWidget* aboutSection(const ContactDetails& d)
{
    auto* w = new QWidget;
    auto* v = column(w, 10);
    v->addWidget(sectionHeader(QStringLiteral("badge"), QStringLiteral("About")));
    const QString headline = profile::headlineText(d);
    const QString bio = textContactProfileColumns(d.summary);
    const QString location = profile::locationText(d);
    if (headline.isEmpty() && bio.isEmpty() && location.isEmpty()) {
        v->addWidget(profile::emptyHint(QStringLiteral("person_search"),
            QStringLiteral("No bio yet. Enrich this contact to see their profile summary.")));
        // Returning here keeps the hint and the blocks mutually exclusive.
        return w;
    }
    if (!headline.isEmpty()) {
        QLabel* q = profile::label(headline, 12, 600, 0xFF1E293B);
        q->setWordWrap(true);
        q->setStyleSheet(
            q->styleSheet() + QStringLiteral("background:#EFF6FF;border-left:3px solid #0A66C2;padding:8px;"));
        v->addWidget(q);
    }
    if (!bio.isEmpty()) {
        QLabel* b = profile::label(QStringLiteral("BIO\n") + bio, 12, 400, 0xFF475569);
        b->setObjectName(QStringLiteral("bio"));
        b->setWordWrap(true);
        b->setStyleSheet(b->styleSheet()
            + QStringLiteral("background:#F8FAFC;border:1px solid #E2E8F0;border-radius:8px;padding:8px;"));
        v->addWidget(b);
    }
    if (!location.isEmpty()) {
        QLabel* l = profile::label(QStringLiteral("📍 ") + location, 11, 500, 0xFF475569);
        l->setObjectName(QStringLiteral("locationChip"));
        l->setWordWrap(true);
        l->setStyleSheet(l->styleSheet() + QStringLiteral("background:#F1F5F9;border-radius:10px;padding:4px 10px;"));
        v->addWidget(l);
    }
    return w;
}

// onClick must hold a function: unlike ActionTile, the click handler calls it without testing it.
QPushButton* smallButton(const QString& objectName, const QString& textLabel, std::function<void()> onClick)
{
    auto* b = new QPushButton(textLabel);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{color:#2196F3;background:#EFF6FF;border:none;border-radius:6px;"
                                    "padding:3px 8px;font-size:11px;font-weight:600;}"));
    QObject::connect(b, &QPushButton::clicked, b, [onClick = std::move(onClick)] {
        // Runs a copy, so that the handler's captures outlast the call even when it leads to the
        // sidebar, and this button with it, being rebuilt.
        const auto run = onClick;
        run();
    });
    return b;
}

// One icon row of the right sidebar. An empty value shows a dash so the row keeps its shape, while
// a blank `by` drops the third line altogether.
QWidget* metaRow(
    const QString& iconName, QRgb accent, const QString& caption, const QString& value, const QString& by = {})
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    auto* tile = new QFrame;
    tile->setFixedSize(28, 28);
    const QColor c = QColor::fromRgba(accent);
    // The tile's background is the icon's own colour at 12 percent opacity: 0xFF22C55E becomes
    // rgba(34,197,94,0.12). The alpha of `accent` is not used for it.
    tile->setStyleSheet(
        QStringLiteral("background:rgba(%1,%2,%3,0.12);border-radius:7px;").arg(c.red()).arg(c.green()).arg(c.blue()));
    auto* tl = new QHBoxLayout(tile);
    tl->setContentsMargins(6, 6, 6, 6);
    tl->addWidget(profile::icon(iconName, 16, accent));
    h->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QWidget;
    auto* tv = column(texts, 1);
    tv->addWidget(profile::label(caption, 10, 400, 0xFF64748B));
    QLabel* val = profile::label(value.isEmpty() ? QStringLiteral("—") : value, 11, 600);
    val->setWordWrap(true);
    tv->addWidget(val);
    if (!by.trimmed().isEmpty())
        tv->addWidget(profile::label(QStringLiteral("by ") + by.trimmed(), 10, 400, 0xFF94A3B8));
    h->addWidget(texts, 1);
    return w;
}

// Builds one allocated partner from raw JSON and is shared by the right sidebar and the overview.
// Only the name line is certain to appear; the other lines need a non-empty field.
QWidget* partnerEntry(const json::Object& e)
{
    // The name falls back from partner_name to business_name to a dash, so the avatar and the
    // title always have some text.
    QString name = stringOf(e, "partner_name");
    if (name.isEmpty())
        name = stringOf(e, "business_name");
    if (name.isEmpty())
        name = QStringLiteral("—");
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("partnerEntry"));
    auto* v = column(w, 4);
    auto* top = new QHBoxLayout;
    auto* avatar = new DtAvatar(name, std::nullopt, 32);
    top->addWidget(avatar);
    auto* names = new QVBoxLayout;
    names->addWidget(profile::label(name, 12, 700));
    // The business is repeated under the name only when it adds something. If partner_name is
    // missing and business_name is "Acme", the title is already "Acme" and the second line is left
    // out.
    const QString business = stringOf(e, "business_name");
    if (!business.isEmpty() && business != name)
        names->addWidget(profile::label(business, 10, 400, 0xFF64748B));
    top->addLayout(names, 1);
    const QString status = stringOf(e, "status");
    // The chip shows the status in capitals, but the colour is looked up with the status as it
    // came.
    if (!status.isEmpty())
        top->addWidget(profile::statusChip(status.toUpper(), allocation_tab::statusColor(status)));
    v->addLayout(top);
    const QString mail = stringOf(e, "partner_email");
    const QString phone = stringOf(e, "partner_phone");
    const QString date = shortDate(stringOf(e, "assigned_at"));
    if (!mail.isEmpty())
        v->addWidget(profile::label(QStringLiteral("✉ ") + mail, 10, 400, 0xFF475569));
    // stringOf already maps a JSON null to empty; this test also drops a phone that arrives as the
    // four-letter text "null".
    if (!phone.isEmpty() && phone != QLatin1String("null"))
        v->addWidget(profile::label(QStringLiteral("☎ ") + phone, 10, 400, 0xFF475569));
    if (!date.isEmpty())
        v->addWidget(profile::label(QStringLiteral("Assigned ") + date, 10, 400, 0xFF94A3B8));
    return w;
}

} // namespace

// Wraps content in a vertical scroller and hands its ownership to the area. A width of zero or
// less leaves the width to the surrounding layout.
QScrollArea* profileScrollArea(QWidget* content, int width)
{
    auto* area = new QScrollArea;
    // Makes the content follow the width of the viewport. The horizontal bar is switched off
    // below, so content that cannot shrink to that width is cut off; this is why long labels need
    // word wrap.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // Two settings are needed to let the page's background through: the style covers the area
    // itself, while the viewport is a separate widget that would still fill its own background.
    area->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(content);
    if (width > 0)
        area->setFixedWidth(width);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dt::styleScrollBars(area);
    return area;
}

// Takes neither a controller nor a context because nothing in it edits the contact; the only
// actions are the launch tiles of the profile card. The result is not wrapped in a scroll area.
QWidget* buildLeftSidebar(const ContactDetails& d)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("leftSidebar"));
    auto* v = column(content);
    v->addWidget(profileCard(d));
    v->addWidget(profile::sidebarCard(aboutSection(d)));
    v->addWidget(profile::sidebarCard(buildLinkedInStats(d)));
    v->addWidget(profile::sidebarCard(buildExperienceSection(d.experience)));
    v->addWidget(profile::sidebarCard(buildEducationSection(d.education)));
    return content;
}

// Builds five cards from d and connects their buttons to the drawers. d is needed only during the
// build, since the handlers carry their own copies. onRefresh is handed to the drawers and is not
// called here.
QWidget* buildRightSidebar(
    ContactDetailController* controller, const ContactDetails& d, QWidget* context, ProfileRefresh onRefresh)
{
    // The controller and the context can each disappear before a button is clicked, so both are
    // held through guards and tested at the click.
    QPointer<ContactDetailController> ctrl(controller);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("rightSidebar"));
    auto* v = column(content);
    QPointer<QWidget> ctx(context);

    auto* record = new QWidget;
    auto* rv = column(record, 10);
    rv->addWidget(sectionHeader(QStringLiteral("fingerprint"), QStringLiteral("Record")));
    // A blank source gets no pill at all, whereas the Created and Updated rows below are always
    // present.
    if (!d.source.trimmed().isEmpty())
        rv->addWidget(profile::sourcePill(d.source));
    rv->addWidget(metaRow(QStringLiteral("add_circle"), 0xFF22C55E, QStringLiteral("Created"),
        formatDateTimeReadable(d.createdOn), d.createdBy ? d.createdBy->name : QString()));
    rv->addWidget(metaRow(QStringLiteral("history"), 0xFF2196F3, QStringLiteral("Updated"),
        formatDateTimeReadable(d.updatedAt), d.updatedBy ? d.updatedBy->name : QString()));
    v->addWidget(profile::sidebarCard(record, 14));

    auto* engagement = new QWidget;
    auto* ev = column(engagement, 10);
    ev->addWidget(sectionHeader(QStringLiteral("timeline"), QStringLiteral("Engagement")));
    // A missing conversation record and a false flag both read as "Not started".
    const bool started = d.isConversationStarted && d.isConversationStarted->whatsapp;
    ev->addWidget(metaRow(QStringLiteral("chat_bubble"), 0xFF25D366, QStringLiteral("WhatsApp"),
        started ? QStringLiteral("Started") : QStringLiteral("Not started")));
    if (!d.callStatus.trimmed().isEmpty())
        ev->addWidget(metaRow(
            QStringLiteral("phone"), 0xFF22C55E, QStringLiteral("Call status"), profile::humanize(d.callStatus)));
    // NOT_STARTED in any letter case means that there is no remark, so the row is left out just as
    // for a blank one. crmCard applies the same rule and shows a dash; keep the two in step.
    if (!d.callRemark.trimmed().isEmpty() && d.callRemark.trimmed().toUpper() != QLatin1String("NOT_STARTED"))
        ev->addWidget(metaRow(
            QStringLiteral("flag"), 0xFFF59E0B, QStringLiteral("Call remark"), profile::humanize(d.callRemark)));
    if (!d.lastContacted.trimmed().isEmpty())
        ev->addWidget(metaRow(QStringLiteral("schedule"), 0xFF6366F1, QStringLiteral("Last contacted"),
            formatDateDdMmmYyyy(d.lastContacted.trimmed())));
    v->addWidget(profile::sidebarCard(engagement, 14));

    const QList<json::Object> partners = partnerEntries(d);
    auto* allocated = new QWidget;
    auto* av = column(allocated, 10);
    // Copied out so that the handlers capture a number and not the reference d.
    const qint64 id = d.id;
    // The partner and deal pickers need the live controller as well as the context. If either is
    // gone, the click does nothing.
    auto* addPartner
        = smallButton(QStringLiteral("addPartnerButton"), QStringLiteral("+ Add"), [ctrl, id, ctx, onRefresh] {
              if (ctx && ctrl)
                  showAllocateContactToPartnersDrawer(ctrl, id, ctx, onRefresh);
          });
    // The count appears in the title only when it is above zero: "Allocated to", but "Allocated to
    // (2)".
    av->addWidget(sectionHeader(QStringLiteral("groups"),
        partners.isEmpty() ? QStringLiteral("Allocated to") : QStringLiteral("Allocated to (%1)").arg(partners.size()),
        addPartner));
    if (partners.isEmpty())
        av->addWidget(
            profile::emptyHint(QStringLiteral("group_off"), QStringLiteral("Not allocated to any partner yet.")));
    for (const json::Object& e : partners)
        av->addWidget(partnerEntry(e));
    v->addWidget(profile::sidebarCard(allocated, 14));

    auto* company = new QWidget;
    auto* cv = column(company, 10);
    // A copy of the optional, which the edit handler captures whole. That keeps the drawer's input
    // valid after d has gone.
    const std::optional<AssociatedCompanyInfo> linked = d.associatedCompanyInfo;
    // A single button slot with two meanings: a linked company can be edited, a missing one can be
    // added. The object name differs too. Dereferencing `linked` in the handler is valid because
    // that branch exists only when it has a value.
    auto* companyButton = linked
        ? smallButton(QStringLiteral("editCompanyButton"), QStringLiteral("Edit"),
            [id, linked, ctx, onRefresh] {
                if (ctx)
                    showAssociatedCompanyEditDrawer(id, *linked, ctx, onRefresh);
            })
        : smallButton(QStringLiteral("addCompanyButton"), QStringLiteral("+ Add"), [id, ctx, onRefresh] {
              if (ctx)
                  showAssociatedCompanyAddDrawer(id, ctx, onRefresh);
          });
    cv->addWidget(sectionHeader(QStringLiteral("apartment"), QStringLiteral("Company"), companyButton));
    if (linked)
        cv->addWidget(metaRow(QStringLiteral("business"), 0xFF0A66C2,
            linked->industry.isEmpty() ? QStringLiteral("Company") : linked->industry, linked->companyName));
    else
        cv->addWidget(profile::emptyHint(QStringLiteral("domain_disabled"), QStringLiteral("No company linked.")));
    v->addWidget(profile::sidebarCard(company, 14));

    auto* deals = new QWidget;
    auto* dv = column(deals, 10);
    auto* addDeal = smallButton(QStringLiteral("addDealButton"), QStringLiteral("+ Add"), [ctrl, id, ctx, onRefresh] {
        if (ctx && ctrl)
            showAssociateDealDrawer(ctrl, id, ctx, onRefresh);
    });
    dv->addWidget(sectionHeader(QStringLiteral("handshake"),
        d.associatedDeals.isEmpty() ? QStringLiteral("Deals")
                                    : QStringLiteral("Deals (%1)").arg(d.associatedDeals.size()),
        addDeal));
    if (d.associatedDeals.isEmpty())
        dv->addWidget(profile::emptyHint(QStringLiteral("handshake"), QStringLiteral("No deals associated.")));
    // The stage is the caption and the deal's name the value, so an unnamed deal still shows a row
    // with a dash.
    for (const AssociatedDeal& deal : d.associatedDeals)
        dv->addWidget(metaRow(QStringLiteral("paid"), 0xFF8B5CF6, profile::humanize(deal.dealStage), deal.dealName));
    v->addWidget(profile::sidebarCard(deals, 14));
    return content;
}

namespace {

// Shows at most three log entries and keeps them current. The first fill draws what the controller
// already has; later changes of contactLogs draw the list again from scratch.
QWidget* recentActivity(ContactDetailController* controller)
{
    auto* holder = new QWidget;
    auto* v = column(holder, 10);
    const auto fill = [holder, v, controller] {
        // A layout item does not own its widget, so both have to be deleted. Everything in this
        // layout is added as a widget, hence no nested layouts remain to be emptied.
        while (QLayoutItem* item = v->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const auto& logs = controller->contactLogs.peek();
        // Logs that have not been loaded and an empty log list look the same to the user.
        if (!logs || logs->logs.isEmpty()) {
            v->addWidget(profile::emptyHint(QStringLiteral("history"), QStringLiteral("No activity recorded yet.")));
            return;
        }
        // The entries are taken from the front in the order the controller holds them, without
        // sorting. The cast is needed because qMin wants both arguments to be of one type.
        for (int i = 0; i < qMin(3, int(logs->logs.size())); ++i) {
            const ContactLog& log = logs->logs.at(i);
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("activityRow"));
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            QLabel* circle = profile::label(profile::initials(log.performedBy.name), 11, 700, 0xFFFFFFFF);
            circle->setFixedSize(30, 30);
            circle->setAlignment(Qt::AlignCenter);
            circle->setStyleSheet(circle->styleSheet()
                + QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:1,"
                                 "stop:0 #2196F3,stop:1 #1E3A8A);border-radius:15px;"));
            h->addWidget(circle, 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            auto* top = new QHBoxLayout;
            top->addWidget(profile::label(log.performedBy.name, 12, 700));
            top->addWidget(profile::label(formatDateTimeReadable(log.timestamp), 10, 400, 0xFF94A3B8));
            top->addStretch(1);
            texts->addLayout(top);
            texts->addWidget(profile::statusChip(profile::humanize(log.action), 0xFF15803D));
            h->addLayout(texts, 1);
            v->addWidget(row);
        }
    };
    fill();
    // The subscription is tied to the holder's lifetime. Without that, a change arriving after a
    // rebuild would run fill on a deleted layout.
    controller->contactLogs.changes(core::lifetimeOf(holder), [fill](const auto&) { fill(); });
    return holder;
}

// Shows the name, title, seniority and source, with a row of flag chips underneath. The overview
// gives this section the basic information drawer for editing.
QWidget* identityCard(const ContactDetails& d)
{
    auto* w = new QWidget;
    auto* v = column(w, 14);
    // A null pill means that there is no source; the row receives its content as a widget, not as
    // text.
    QWidget* source = d.source.trimmed().isEmpty() ? nullptr : profile::sourcePill(d.source);
    v->addWidget(profile::twoColGrid(
        { profile::fieldRow(QStringLiteral("person"), QStringLiteral("Full name"), profile::displayName(d)),
            profile::fieldRow(QStringLiteral("work"), QStringLiteral("Job title"), d.title),
            profile::fieldRow(QStringLiteral("military_tech"), QStringLiteral("Seniority"), d.seniority),
            profile::fieldRow(QStringLiteral("input"), QStringLiteral("Source"), std::nullopt, source) }));
    auto* flags = new QWidget;
    auto* fl = new QHBoxLayout(flags);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(6);
    if (d.verified.value_or(false))
        fl->addWidget(profile::statusChip(QStringLiteral("Verified"), 0xFF22C55E, QStringLiteral("verified")));
    if (d.isPremium.value_or(false))
        fl->addWidget(profile::statusChip(QStringLiteral("Premium"), 0xFFB45309, QStringLiteral("workspace_premium")));
    if (d.openToWork.value_or(false))
        fl->addWidget(profile::statusChip(QStringLiteral("Open to Work"), 0xFFC2410C, QStringLiteral("work_history")));
    // This check must come before addStretch, because a stretch also counts as a layout item and
    // the dash would then never appear.
    if (fl->count() == 0)
        fl->addWidget(profile::label(QStringLiteral("—"), 13, 400, 0xFFCBD5E1));
    fl->addStretch(1);
    v->addWidget(profile::fieldRow(QStringLiteral("verified"), QStringLiteral("Status flags"), std::nullopt, flags));
    return w;
}

// Lists five channels, empty ones included, so that a maintainer of the contact can see which are
// missing.
QWidget* channelsCard(const ContactDetails& d)
{
    const auto tile = [](const QString& iconName, const QString& caption, const QString& value, const QString& scheme) {
        auto* row = profile::fieldRow(iconName, caption, value);
        // A value made only of spaces counts as empty and gets neither the hand cursor nor the
        // tooltip. The row shows the value as stored, while the tooltip uses the trimmed one with
        // its scheme in front, such as "tel:5550100".
        const QString trimmedValue = value.trimmed();
        if (!trimmedValue.isEmpty()) {
            row->setCursor(Qt::PointingHandCursor);
            row->setToolTip(plainToolTip(scheme + trimmedValue));
        }
        return row;
    };
    return profile::twoColGrid({ tile(QStringLiteral("mail"), QStringLiteral("Primary email"),
                                     textContactProfileColumns(d.email), QStringLiteral("mailto:")),
        tile(QStringLiteral("mail"), QStringLiteral("Secondary email"), d.secondaryEmail, QStringLiteral("mailto:")),
        tile(QStringLiteral("phone"), QStringLiteral("Mobile phone"), textContactProfileColumns(d.mobilePhone),
            QStringLiteral("tel:")),
        tile(QStringLiteral("phone"), QStringLiteral("Corporate phone"), textContactProfileColumns(d.corporatePhone),
            QStringLiteral("tel:")),
        tile(QStringLiteral("phone"), QStringLiteral("Other phone"), d.otherPhone, QStringLiteral("tel:")) });
}

QWidget* locationCard(const ContactDetails& d)
{
    // Empty parts are skipped before joining, so no stray commas appear: an empty city with "Goa"
    // and "India" gives "Goa, India". This is separate from the LinkedIn location, which is shown
    // as it came.
    QStringList parts;
    for (const QString& p : { d.city, d.state, textContactProfileColumns(d.country) })
        if (!p.isEmpty())
            parts.append(p);
    return profile::twoColGrid(
        { profile::fieldRow(QStringLiteral("place"), QStringLiteral("Composed"), parts.join(QStringLiteral(", "))),
            profile::fieldRow(QStringLiteral("travel_explore"), QStringLiteral("LinkedIn location"), d.location),
            profile::fieldRow(QStringLiteral("location_city"), QStringLiteral("City"), d.city),
            profile::fieldRow(QStringLiteral("map"), QStringLiteral("State"), d.state),
            profile::fieldRow(QStringLiteral("public"), QStringLiteral("Country"), d.country) });
}

// Status and remark are drawn as chips, with a dash label standing in when they are blank. Unlike
// the engagement card of the sidebar, no row is left out here.
QWidget* crmCard(const ContactDetails& d)
{
    const QString status = d.callStatus.trimmed();
    QString remark = d.callRemark.trimmed();
    // The placeholder remark is emptied so that it falls into the same dash case as a blank one.
    if (remark.toUpper() == QLatin1String("NOT_STARTED"))
        remark.clear();
    const bool started = d.isConversationStarted && d.isConversationStarted->whatsapp;
    return profile::twoColGrid(
        { profile::fieldRow(QStringLiteral("phone"), QStringLiteral("Call status"), std::nullopt,
              status.isEmpty() ? profile::label(QStringLiteral("—"), 13, 400, 0xFFCBD5E1)
                               : profile::statusChip(profile::humanize(status), 0xFF22C55E, QStringLiteral("phone"))),
            profile::fieldRow(QStringLiteral("flag"), QStringLiteral("Call remark"), std::nullopt,
                remark.isEmpty() ? profile::label(QStringLiteral("—"), 13, 400, 0xFFCBD5E1)
                                 : profile::statusChip(profile::humanize(remark), 0xFFF59E0B, QStringLiteral("flag"))),
            profile::fieldRow(QStringLiteral("chat_bubble"), QStringLiteral("WhatsApp"), std::nullopt,
                profile::statusDot(
                    started, started ? QStringLiteral("Conversation started") : QStringLiteral("Not started"))),
            profile::fieldRow(QStringLiteral("schedule"), QStringLiteral("Last contacted"),
                d.lastContacted.trimmed().isEmpty() ? QString() : formatDateDdMmmYyyy(d.lastContacted.trimmed())),
            profile::fieldRow(QStringLiteral("notes"), QStringLiteral("Remarks"), d.remarks),
            profile::fieldRow(QStringLiteral("star"), QStringLiteral("Interested career"), d.interestedCareer),
            profile::fieldRow(QStringLiteral("timer"), QStringLiteral("Time to start"), d.timeToStart),
            profile::fieldRow(QStringLiteral("cake"), QStringLiteral("Age"), d.age),
            profile::fieldRow(QStringLiteral("school"), QStringLiteral("Qualification"), d.highestQualification),
            profile::fieldRow(QStringLiteral("feedback"), QStringLiteral("Lead feedback"), d.leadFeedback) });
}

// The product tags are the only list here; they are joined with ", ", and an empty list gives an
// empty string.
QWidget* businessCard(const ContactDetails& d)
{
    return profile::twoColGrid(
        { profile::fieldRow(QStringLiteral("business_center"), QStringLiteral("Business"), d.businessName),
            profile::fieldRow(QStringLiteral("account_tree"), QStringLiteral("Departments"), d.departments),
            profile::fieldRow(QStringLiteral("vpn_key"), QStringLiteral("Keywords"), d.keywords),
            profile::fieldRow(
                QStringLiteral("local_offer"), QStringLiteral("Product tags"), d.tagNames.join(QStringLiteral(", "))),
            profile::fieldRow(QStringLiteral("language"), QStringLiteral("Website"), d.website) });
}

QWidget* linkedinCard(const ContactDetails& d)
{
    // Separates "unknown" from zero: a missing count gives an empty string, a count of 0 gives
    // "0". Larger numbers are grouped in the English way, so 12345 reads "12,345".
    const auto count
        = [](const std::optional<qint64>& v) { return v ? QLocale(QLocale::English).toString(*v) : QString(); };
    // The number of experience entries differs from the counts above it: an empty list is shown as
    // blank and not as "0".
    return profile::twoColGrid({ profile::fieldRow(QStringLiteral("title"), QStringLiteral("Headline"), d.headline),
        profile::fieldRow(QStringLiteral("place"), QStringLiteral("Location"), d.location),
        profile::fieldRow(QStringLiteral("people"), QStringLiteral("Followers"), count(d.followerCount)),
        profile::fieldRow(QStringLiteral("hub"), QStringLiteral("Connections"), count(d.connectionsCount)),
        profile::fieldRow(QStringLiteral("article"), QStringLiteral("Recent posts"), count(d.recentPostCount)),
        profile::fieldRow(QStringLiteral("work_history"), QStringLiteral("Experience entries"),
            d.experience.isEmpty() ? QString() : QString::number(d.experience.size())) });
}

QWidget* companyCard(const ContactDetails& d)
{
    // Must stay ahead of the dereference below, since the company is optional. The reference c
    // then points into d and is used only while the card is being built.
    if (!d.associatedCompanyInfo)
        return profile::emptyHint(
            QStringLiteral("business"), QStringLiteral("No company associated with this contact."));
    const AssociatedCompanyInfo& c = *d.associatedCompanyInfo;
    return profile::twoColGrid(
        { profile::fieldRow(QStringLiteral("business"), QStringLiteral("Company name"), c.companyName),
            profile::fieldRow(QStringLiteral("factory"), QStringLiteral("Industry"), c.industry),
            profile::fieldRow(QStringLiteral("category"), QStringLiteral("Company type"), c.companyType),
            profile::fieldRow(QStringLiteral("event"), QStringLiteral("Founded"), c.founded),
            profile::fieldRow(QStringLiteral("groups"), QStringLiteral("Employees"), c.employees),
            profile::fieldRow(QStringLiteral("payments"), QStringLiteral("Annual revenue"), c.annualRevenue),
            profile::fieldRow(QStringLiteral("location_city"), QStringLiteral("Headquarters"), c.headquarters),
            profile::fieldRow(QStringLiteral("mail"), QStringLiteral("Company email"), c.companyEmail),
            profile::fieldRow(QStringLiteral("phone"), QStringLiteral("Company phone"), c.companyPhone),
            profile::fieldRow(QStringLiteral("language"), QStringLiteral("Website"), c.website) });
}

// Shows the same partner rows as the right sidebar through partnerEntry, so a change there affects
// both places.
QWidget* partnerOverviewCard(const ContactDetails& d)
{
    const QList<json::Object> entries = partnerEntries(d);
    if (entries.isEmpty())
        return profile::emptyHint(QStringLiteral("group_off"), QStringLiteral("Not allocated to any partner yet."));
    auto* w = new QWidget;
    auto* v = column(w, 10);
    for (const json::Object& e : entries)
        v->addWidget(partnerEntry(e));
    return w;
}

QWidget* socialCard(const ContactDetails& d)
{
    return profile::twoColGrid(
        { profile::fieldRow(QStringLiteral("work_outline"), QStringLiteral("LinkedIn"), d.personLinkedinUrl),
            profile::fieldRow(QStringLiteral("public"), QStringLiteral("Facebook"), d.facebookUrl),
            profile::fieldRow(QStringLiteral("alternate_email"), QStringLiteral("Twitter / X"), d.twitterUrl) });
}

// Gives each deal its own grid of four fields; with no deals a hint takes the place of the list.
QWidget* dealsCard(const ContactDetails& d)
{
    if (d.associatedDeals.isEmpty())
        return profile::emptyHint(
            QStringLiteral("handshake"), QStringLiteral("No deals associated with this contact."));
    auto* w = new QWidget;
    auto* v = column(w, 10);
    for (const AssociatedDeal& deal : d.associatedDeals) {
        // The amount is rounded to whole units and grouped, so 1250000 reads "1,250,000". A
        // missing amount stays blank and is not shown as zero. No currency is added.
        const QString amount
            = deal.dealAmount ? QLocale(QLocale::English).toString(*deal.dealAmount, 'f', 0) : QString();
        v->addWidget(
            profile::twoColGrid({ profile::fieldRow(QStringLiteral("handshake"), QStringLiteral("Deal"), deal.dealName),
                profile::fieldRow(QStringLiteral("flag"), QStringLiteral("Stage"), profile::humanize(deal.dealStage)),
                profile::fieldRow(QStringLiteral("route"), QStringLiteral("Pipeline"), deal.pipeline),
                profile::fieldRow(QStringLiteral("payments"), QStringLiteral("Amount"), amount) }));
    }
    return w;
}

// Read-only data of the record. The id is written as plain digits without grouping, so it can be
// copied as it stands.
QWidget* recordCard(const ContactDetails& d)
{
    return profile::twoColGrid({ profile::fieldRow(
                                     QStringLiteral("tag"), QStringLiteral("Contact ID"), QString::number(d.id)),
        profile::fieldRow(QStringLiteral("input"), QStringLiteral("Source"), d.source),
        profile::fieldRow(QStringLiteral("add_circle"), QStringLiteral("Created"), formatDateTimeReadable(d.createdOn)),
        profile::fieldRow(QStringLiteral("history"), QStringLiteral("Updated"), formatDateTimeReadable(d.updatedAt)) });
}

} // namespace

// Assembles the overview sections in their display order and returns them inside a scroll area.
// The recent activity follows the controller by itself; the other sections keep showing d as it
// was at build time until the caller builds the body again.
QWidget* buildOverviewBody(
    ContactDetailController* controller, const ContactDetails& d, QWidget* context, ProfileRefresh onRefresh)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("overviewBody"));
    auto* v = column(content, 14, 20);
    QPointer<QWidget> ctx(context);
    // The drawers open long after this function has returned, when the reference d may no longer
    // be valid, so the handlers work from this copy. It is a snapshot: later changes reach the
    // drawers only through a rebuild.
    const ContactDetails copy = d;
    // Turns one of the drawer functions into a click handler. It fits the three drawers that take
    // the whole contact; the company drawer takes an id and a company instead and gets its own
    // handler below. A click after the page has gone does nothing.
    const auto opener = [ctx, copy, onRefresh](void (*open)(const ContactDetails&, QWidget*, DrawerSaved)) {
        return [ctx, copy, onRefresh, open] {
            if (ctx)
                open(copy, ctx, onRefresh);
        };
    };
    v->addWidget(profile::overviewSection(
        QStringLiteral("timeline"), QStringLiteral("Recent Activity"), recentActivity(controller)));
    v->addWidget(profile::overviewSection(
        QStringLiteral("badge"), QStringLiteral("Identity"), identityCard(d), opener(&showContactBasicInfoEditDrawer)));
    v->addWidget(
        profile::overviewSection(QStringLiteral("contact_mail"), QStringLiteral("Contact Channels"), channelsCard(d)));
    v->addWidget(profile::overviewSection(QStringLiteral("location_on"), QStringLiteral("Location"), locationCard(d)));
    v->addWidget(profile::overviewSection(QStringLiteral("assignment"), QStringLiteral("CRM Activity"), crmCard(d),
        opener(&showContactOtherInfoEditDrawer)));
    v->addWidget(profile::overviewSection(
        QStringLiteral("business_center"), QStringLiteral("Business Context"), businessCard(d)));
    v->addWidget(
        profile::overviewSection(QStringLiteral("insights"), QStringLiteral("LinkedIn Profile"), linkedinCard(d)));
    // Stays an empty function when no company is linked, since there is then nothing to edit.
    // Adding a company is offered in the right sidebar.
    std::function<void()> editCompany;
    if (d.associatedCompanyInfo) {
        // The company is copied out of the optional, so the handler needs no further test for its
        // presence.
        const AssociatedCompanyInfo company = *d.associatedCompanyInfo;
        const qint64 id = d.id;
        editCompany = [ctx, id, company, onRefresh] {
            if (ctx)
                showAssociatedCompanyEditDrawer(id, company, ctx, onRefresh);
        };
    }
    v->addWidget(profile::overviewSection(
        QStringLiteral("business"), QStringLiteral("Associated Company"), companyCard(d), editCompany));
    v->addWidget(profile::overviewSection(
        QStringLiteral("groups"), QStringLiteral("Partner Allocation"), partnerOverviewCard(d)));
    v->addWidget(profile::overviewSection(QStringLiteral("share"), QStringLiteral("Social Profiles"), socialCard(d),
        opener(&showContactSocialMediaEditDrawer)));
    v->addWidget(
        profile::overviewSection(QStringLiteral("handshake"), QStringLiteral("Associated Deals"), dealsCard(d)));
    v->addWidget(profile::overviewSection(QStringLiteral("fingerprint"), QStringLiteral("Record Info"), recordCard(d)));
    // Takes up spare height at the bottom; otherwise a tall window would spread the sections
    // apart.
    v->addStretch(1);
    return profileScrollArea(content);
}

// Shows the full activity timeline above a note editor. `note` belongs to the caller and must
// outlive both the editor and the page, because the handlers write through the raw pointer. It
// holds the draft and the saving flag, so building this body again brings back what was typed.
// onRefresh must hold a function, as it is called without a test.
QWidget* buildNotesBody(ContactDetailController* controller, qint64 contactId, ProfileNoteState* note, QWidget* page,
    ProfileRefresh onRefresh)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("notesBody"));
    auto* v = column(content, 14, 20);

    auto* timeline = new QWidget;
    auto* tv = column(timeline, 8);
    const auto fill = [tv, controller] {
        // Empties the layout before each redraw. Item and widget are deleted separately, because
        // the item does not own the widget.
        while (QLayoutItem* item = tv->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const auto& logs = controller->contactLogs.peek();
        if (!logs || logs->logs.isEmpty()) {
            tv->addWidget(profile::emptyHint(QStringLiteral("history"), QStringLiteral("No activity recorded yet.")));
            return;
        }
        // The label of the last day header drawn. It starts empty on each fill, so the first dated
        // entry always gets a header.
        QString lastLabel;
        // Read again on each fill, so a redraw after midnight moves yesterday's entries out of
        // "Today".
        const QDate today = QDate::currentDate();
        for (const ContactLog& log : logs->logs) {
            QDateTime dt = QDateTime::fromString(log.timestamp, Qt::ISODateWithMs);
            QString day;
            // An entry whose timestamp cannot be parsed is still listed, but without a time and
            // without a header of its own; it stays under the previous day's header.
            if (dt.isValid()) {
                dt = dt.toLocalTime();
                // Whole local calendar days, not spans of 24 hours: an entry from 23:50 is
                // "Yesterday" at 00:10. Two to six days back give the weekday name. From seven
                // days on the date is written out, because the weekday name would come round
                // again.
                const qint64 n = dt.date().daysTo(today);
                day = n == 0 ? QStringLiteral("Today")
                    : n == 1 ? QStringLiteral("Yesterday")
                    : n >= 7 ? QLocale(QLocale::English).toString(dt.date(), QStringLiteral("dd MMM yyyy"))
                             : QLocale(QLocale::English).toString(dt.date(), QStringLiteral("dddd"));
            }
            // Compares with the previous label only, so grouping by day relies on entries of one
            // day standing next to each other. The timeline does not sort them itself.
            if (!day.isEmpty() && day != lastLabel) {
                lastLabel = day;
                QLabel* header = profile::label(day.toUpper(), 10, 700, 0xFF64748B);
                header->setObjectName(QStringLiteral("dayHeader"));
                header->setAlignment(Qt::AlignCenter);
                tv->addWidget(header);
            }
            // Four known actions have their own wording, colour and icon. Anything else keeps the
            // grey colour and the bolt icon set here.
            QString action;
            QRgb actionColor = 0xFF64748B;
            QString actionIcon = QStringLiteral("bolt");
            if (log.action == QLatin1String("contact_created")) {
                action = QStringLiteral("Created Contact");
                actionColor = 0xFF22C55E;
                actionIcon = QStringLiteral("add_circle");
            } else if (log.action == QLatin1String("contact_updated")) {
                action = QStringLiteral("Updated Contact");
                actionColor = 0xFF0A66C2;
                actionIcon = QStringLiteral("edit");
            } else if (log.action == QLatin1String("note_added")) {
                action = QStringLiteral("Added Note");
                actionColor = 0xFF8B5CF6;
                actionIcon = QStringLiteral("sticky_note_2");
            } else if (log.action == QLatin1String("contact_deleted")) {
                action = QStringLiteral("Deleted Contact");
                actionColor = 0xFFEF4444;
                actionIcon = QStringLiteral("delete");
            } else {
                // Builds a readable label for an action without its own wording: "deal_linked"
                // becomes "Deal Linked". The explicit QString copy is needed because replace
                // changes its string and the log entry is const. Empty parts are skipped, so
                // doubled underscores do no harm.
                QStringList words;
                for (const QString& w : QString(log.action)
                                            .replace(QLatin1Char('_'), QLatin1Char(' '))
                                            .split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    words.append(w.left(1).toUpper() + w.mid(1));
                action = words.join(QLatin1Char(' '));
            }
            auto* card = new QFrame;
            card->setObjectName(QStringLiteral("activityLogCard"));
            // The id selector limits background and border to the card itself. Bare declarations
            // would also apply to the labels inside and draw a border round each of them.
            card->setStyleSheet(
                QStringLiteral("#activityLogCard{background:#F8FAFC;border:1px solid #E2E8F0;border-radius:8px;}"));
            auto* h = new QHBoxLayout(card);
            QLabel* circle = profile::label(profile::initials(log.performedBy.name), 11, 700, 0xFFFFFFFF);
            circle->setFixedSize(34, 34);
            circle->setAlignment(Qt::AlignCenter);
            circle->setStyleSheet(circle->styleSheet() + QStringLiteral("background:#1E3A8A;border-radius:17px;"));
            h->addWidget(circle, 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            auto* top = new QHBoxLayout;
            // An entry without a name of who did it is credited to "System"; the circle still
            // takes its initials from the raw name.
            const QString who
                = log.performedBy.name.trimmed().isEmpty() ? QStringLiteral("System") : log.performedBy.name;
            top->addWidget(profile::label(who, 13, 700));
            // dt was shifted to local time above, so the time agrees with the day header over it.
            if (dt.isValid())
                top->addWidget(
                    profile::label(QLocale(QLocale::English).toString(dt.time(), QStringLiteral("hh:mm AP")).toLower(),
                        11, 400, 0xFF94A3B8));
            top->addStretch(1);
            texts->addLayout(top);
            texts->addWidget(profile::statusChip(action, actionColor, actionIcon));
            h->addLayout(texts, 1);
            tv->addWidget(card);
        }
    };
    fill();
    // Bound to the timeline widget, so the redraws stop when this body is deleted, even if the
    // page lives on.
    controller->contactLogs.changes(core::lifetimeOf(timeline), [fill](const auto&) { fill(); });
    v->addWidget(profile::overviewSection(QStringLiteral("history"), QStringLiteral("Activity Timeline"), timeline));

    auto* editor = new QWidget;
    auto* ev = column(editor, 12);
    auto* box = new QPlainTextEdit;
    box->setObjectName(QStringLiteral("noteEditor"));
    box->setPlaceholderText(QStringLiteral("Capture context, next steps, or anything worth remembering…"));
    // Restores the draft. The textChanged handler is connected only afterwards, so this does not
    // write the same text back.
    box->setPlainText(note->text);
    box->setMinimumHeight(5 * 20);
    // The editor grows between 100 and 200 px; longer notes scroll inside it.
    box->setMaximumHeight(10 * 20);
    box->setStyleSheet(
        QStringLiteral("QPlainTextEdit{border:1px solid #E2E8F0;border-radius:8px;font-size:13px;padding:6px;}"));
    // Saves each change to the shared draft at once, so nothing has to be collected when the body
    // is torn down.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, note] { note->text = box->toPlainText(); });
    ev->addWidget(box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* clear = new QPushButton(QStringLiteral("Clear"));
    clear->setObjectName(QStringLiteral("clearNoteButton"));
    auto* save = new QPushButton(QStringLiteral("Save Note"));
    save->setObjectName(QStringLiteral("saveNoteButton"));
    save->setStyleSheet(
        QStringLiteral("QPushButton{color:white;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,"
                       "stop:0 #2196F3,stop:1 #2563EB);border-radius:8px;padding:7px 14px;font-weight:600;}"
                       "QPushButton:disabled{background:rgba(33,150,243,0.4);}"));
    // A save may still be running when the body is built again, so the button takes its state from
    // the shared flag and does not start out enabled.
    save->setEnabled(!note->isSaving);
    buttons->addWidget(clear);
    buttons->addWidget(save);
    ev->addLayout(buttons);
    // Clearing the box fires textChanged, which empties the stored draft as well. The box is the
    // connection's context, so the connection ends with it.
    QObject::connect(clear, &QPushButton::clicked, box, [box] { box->clear(); });
    // Page, button and box are guarded separately because a rebuild can delete the button and the
    // box while the page stays alive and the request is still running.
    QPointer<QWidget> pageGuard(page);
    QPointer<QPushButton> saveGuard(save);
    QPointer<QPlainTextEdit> boxGuard(box);
    QObject::connect(save, &QPushButton::clicked, save, [=] {
        // The text is read from the shared draft and trimmed for sending only; the editor keeps
        // the spaces as typed.
        const QString text = note->text.trimmed();
        // A blank note is not sent. The flag blocks a second request even where another button
        // instance for the same draft exists.
        if (text.isEmpty() || note->isSaving)
            return;
        note->isSaving = true;
        save->setEnabled(false);
        // The note goes to the contact's notes, which also logs it.
        QCoro::connect(ContactService().addNote(contactId, text), pageGuard.data(), [=](const ApiResponse& r) {
            // Reset before the result is examined, so that a failed save can be tried again.
            note->isSaving = false;
            if (saveGuard)
                saveGuard->setEnabled(true);
            if (!r.isOk()) {
                // Without an answer from the server there is no body to quote, so a transport
                // error gets a fixed text; a refusal is explained with the server's own words
                // where possible. The draft is kept in both cases.
                customSnackBar(r.hasTransportError()
                        ? QStringLiteral("Could not save the note. Check your connection.")
                        : contact_drawers::refusalText(r.body, QStringLiteral("Failed to save note")),
                    ToastType::failed);
                return;
            }
            // Cleared directly as well as through the box, since the box may no longer exist; a
            // later build would otherwise bring back the note that was just saved.
            note->text.clear();
            if (boxGuard)
                boxGuard->clear();
            // Comes last, because the refresh may replace the widgets used above.
            onRefresh();
        });
    });
    v->addWidget(profile::overviewSection(QStringLiteral("edit_note"), QStringLiteral("Add Note"), editor));
    v->addStretch(1);
    return profileScrollArea(content);
}

// Shows only a hint that scheduling is not available yet. It makes no request and needs no
// controller.
QWidget* buildMeetingBody(qint64 contactId, const QString& email)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("meetingBody"));
    // The contact's id and e-mail travel with the widget as dynamic properties; the id is stored
    // as decimal text, so a reader must convert it back to a number.
    w->setProperty("recordId", QString::number(contactId));
    w->setProperty("recordEmail", email);
    auto* v = column(w, 12, 20);
    v->addWidget(profile::emptyHint(
        QStringLiteral("event"), QStringLiteral("Meeting scheduling for this contact is not available yet.")));
    v->addStretch(1);
    return w;
}
