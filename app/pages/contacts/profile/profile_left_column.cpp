// The profile's left column: the contact card, About, LinkedIn figures, experience and education.

#include "pages/contacts/profile/contact_profile_columns.h"

#include "common_widgets/desktop/dt_avatar.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_profile_writes.h"
#include "models/contact/contact_details.h"
#include "pages/contacts/profile/contact_edit_drawers_desktop.h"
#include "pages/contacts/profile/profile_column_parts.h"
#include "pages/contacts/profile/profile_widgets.h"
#include "utils/link_launcher.h"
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

namespace profile {

namespace {

// A clickable icon with a caption that handles the mouse itself instead of being a button. Whether
// it can act is fixed at construction in m_enabled, which is separate from QWidget::isEnabled();
// changed contact data therefore needs a new tile.
class ActionTile : public QWidget {
public:
    ActionTile(const QString& iconName, const QString& labelText, QRgb color, bool enabled, bool live,
        std::function<void()> action)
        : m_action(std::move(action))
        , m_enabled(enabled)
    {
        setObjectName(QStringLiteral("actionTile_") + labelText);
        setToolTip(enabled ? labelText : labelText + QStringLiteral(" unavailable"));
        auto* v = column(this, 7);
        auto* circle = new QFrame;
        circle->setFixedSize(40, 40);
        circle->setStyleSheet(enabled
                ? QStringLiteral("background:%1;border-radius:20px;").arg(QColor::fromRgba(color).name())
                : QStringLiteral("background:white;border:1px solid #E2E8F0;border-radius:20px;"));
        auto* cl = new QHBoxLayout(circle);
        // Margins of 11 on both sides leave 40 - 22 = 18 pixels, exactly the icon size.
        cl->setContentsMargins(11, 11, 11, 11);
        cl->addWidget(icon(iconName, 18, enabled ? 0xFFFFFFFF : 0xFFE2E8F0));
        // A live flag alone shows nothing: the dot also needs an enabled tile.
        if (enabled && live) {
            auto* dot = new QFrame(circle);
            dot->setObjectName(QStringLiteral("liveDot"));
            // Placed by hand outside the layout. As a child of the circle the dot is clipped to
            // it, and 28 + 12 = 40 puts it flush with the right edge.
            dot->setGeometry(28, 0, 12, 12);
            dot->setStyleSheet(QStringLiteral("background:#15803D;border:2px solid white;border-radius:6px;"));
        }
        v->addWidget(circle, 0, Qt::AlignHCenter);
        v->addWidget(label(labelText, 10, 600, enabled ? 0xFF1E293B : 0xFFE2E8F0), 0, Qt::AlignHCenter);
        if (enabled)
            setCursor(Qt::PointingHandCursor);
    }
    bool isActionEnabled() const { return m_enabled; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Qt sends the release to the widget that was pressed even after the cursor has left it,
        // so the rect test lets the user cancel by dragging off the tile.
        if (m_enabled && m_action && rect().contains(e->position().toPoint())) {
            // The action may lead to this tile being deleted, and m_action with it. Running a
            // local copy keeps the callable alive, and no member is touched after the call.
            const auto run = m_action;
            run();
        }
    }

private:
    std::function<void()> m_action;
    bool m_enabled;
};

// The cover is laid out with fixed coordinates on a 246 pixel wide banner, while everything below
// it uses the column layout. The card comes back already wrapped by sidebarCard.
QWidget* profileCard(const ContactDetails& d)
{
    const QString name = displayName(d);
    auto* card = new QWidget;
    auto* v = column(card, 0);
    auto* cover = new QWidget;
    // The height is that of the avatar ring, which starts at 36 and is 88 high: 36 + 88 = 124. The
    // banner covers only the top 80, so the ring overlaps its lower edge.
    cover->setFixedHeight(124);
    auto* banner = new QFrame(cover);
    banner->setGeometry(0, 0, 246, 80);
    banner->setStyleSheet(QStringLiteral(
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 #1E3A8A,stop:1 #0A66C2);border-radius:8px;"));
    // An absent flag counts as false, and the outer test avoids creating an empty badge row.
    if (d.openToWork.value_or(false) || d.isPremium.value_or(false)) {
        auto* badges = new QWidget(cover);
        auto* bl = new QHBoxLayout(badges);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(5);
        if (d.openToWork.value_or(false)) {
            QLabel* b = label(QStringLiteral("OPEN TO WORK"), 8, 800, 0xFFC2410C);
            // Appending keeps the style that label() has already set; assigning only the new rules
            // would drop it.
            b->setStyleSheet(b->styleSheet()
                + QStringLiteral("background:#FFEDD5;border:1px solid #FDBA74;border-radius:3px;padding:2px 4px;"));
            bl->addWidget(b);
        }
        if (d.isPremium.value_or(false)) {
            QLabel* b = label(QStringLiteral("PREMIUM"), 8, 800, 0xFFB45309);
            b->setToolTip(QStringLiteral("LinkedIn Premium"));
            b->setStyleSheet(b->styleSheet()
                + QStringLiteral("background:#FEF3C7;border:1px solid #E5B968;border-radius:3px;padding:2px 4px;"));
            bl->addWidget(b);
        }
        // The row must take its final size before the move, because its width sets the position. A
        // row 60 wide lands at x = 178 and ends at 238, 8 pixels inside the banner.
        badges->adjustSize();
        badges->move(246 - 8 - badges->width(), 8);
    }
    auto* ring = new QFrame(cover);
    // Centred on the banner: (246 - 88) / 2 = 79. The radius of 44 is half the side, which makes
    // the square a circle.
    ring->setGeometry(79, 36, 88, 88);
    ring->setStyleSheet(QStringLiteral("background:white;border-radius:44px;"));
    // An empty picture string is passed as no picture at all. The 80 pixel avatar, moved by 4,
    // leaves an even white rim of 4 inside the 88 pixel ring.
    auto* avatar = new DtAvatar(
        name, d.profilePicture.isEmpty() ? std::nullopt : std::optional<QString>(d.profilePicture), 80, ring);
    avatar->setObjectName(QStringLiteral("profileAvatar"));
    avatar->move(4, 4);
    if (d.verified.value_or(false)) {
        // The parent is the cover, not the ring, and the tick is created after the ring so that it
        // stacks above it. Its offset is the ring's origin plus 62, which gives (141, 98).
        auto* tick = icon(QStringLiteral("verified"), 20, 0xFF22C55E, cover);
        tick->setObjectName(QStringLiteral("verifiedTick"));
        tick->move(79 + 62, 36 + 62);
    }
    v->addWidget(cover);
    v->addSpacing(6);
    // The dash stands in only on this label; the avatar gets the name as it is, even when empty.
    QLabel* nameLabel = label(name.isEmpty() ? QStringLiteral("—") : name, 16, 700);
    nameLabel->setObjectName(QStringLiteral("profileName"));
    nameLabel->setAlignment(Qt::AlignHCenter);
    nameLabel->setWordWrap(true);
    v->addWidget(nameLabel);
    if (!headlineText(d).isEmpty()) {
        v->addSpacing(8);
        QLabel* h = label(headlineText(d), 12, 600, 0xFF475569);
        h->setAlignment(Qt::AlignHCenter);
        h->setWordWrap(true);
        v->addWidget(h);
    }
    if (!d.businessName.isEmpty()) {
        v->addSpacing(3);
        QLabel* b = label(QStringLiteral("🏢 ") + d.businessName, 11, 500, 0xFF64748B);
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
    const QString email = text(d.email);
    // Trimming makes a number of only spaces count as missing, which disables both Call and
    // WhatsApp.
    const QString phone = phoneOf(d).trimmed();
    // True only when the conversation record exists and its whatsapp flag is set.
    const bool whatsappLive = d.isConversationStarted && d.isConversationStarted->whatsapp;
    // The link callbacks own copies of their strings, as d may be gone by the time of a click, and
    // hold the row through a QPointer that becomes null when the row is destroyed.
    QPointer<QWidget> ctx(actions);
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
    return sidebarCard(card, 16);
}

QWidget* aboutSection(const ContactDetails& d)
{
    auto* w = new QWidget;
    auto* v = column(w, 10);
    v->addWidget(sectionHeader(QStringLiteral("badge"), QStringLiteral("About")));
    const QString headline = headlineText(d);
    const QString bio = text(d.summary);
    const QString location = locationText(d);
    // The hint needs all three texts to be empty; a contact with just a location shows the
    // location chip and no hint.
    if (headline.isEmpty() && bio.isEmpty() && location.isEmpty()) {
        v->addWidget(emptyHint(QStringLiteral("person_search"),
            QStringLiteral("No bio yet. Enrich this contact to see their profile summary.")));
        return w;
    }
    if (!headline.isEmpty()) {
        QLabel* q = label(headline, 12, 600, 0xFF1E293B);
        q->setWordWrap(true);
        q->setStyleSheet(
            q->styleSheet() + QStringLiteral("background:#EFF6FF;border-left:3px solid #0A66C2;padding:8px;"));
        v->addWidget(q);
    }
    if (!bio.isEmpty()) {
        QLabel* b = label(QStringLiteral("BIO\n") + bio, 12, 400, 0xFF475569);
        b->setObjectName(QStringLiteral("bio"));
        b->setWordWrap(true);
        b->setStyleSheet(b->styleSheet()
            + QStringLiteral("background:#F8FAFC;border:1px solid #E2E8F0;border-radius:8px;padding:8px;"));
        v->addWidget(b);
    }
    if (!location.isEmpty()) {
        QLabel* l = label(QStringLiteral("📍 ") + location, 11, 500, 0xFF475569);
        l->setObjectName(QStringLiteral("locationChip"));
        l->setWordWrap(true);
        l->setStyleSheet(l->styleSheet() + QStringLiteral("background:#F1F5F9;border-radius:10px;padding:4px 10px;"));
        v->addWidget(l);
    }
    return w;
}

QWidget* linkedInStats(const ContactDetails& d)
{
    auto* w = new QWidget;
    auto* v = column(w, 10);
    v->addWidget(sectionHeader(QStringLiteral("insights"), QStringLiteral("LinkedIn Insights")));
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    // A missing figure and a zero stay distinct: no value shows a dash, 0 shows "0" and 12500
    // shows "12,500".
    const auto stat = [](const std::optional<qint64>& value, const QString& caption) {
        auto* box = new QFrame;
        box->setObjectName(QStringLiteral("statBox"));
        // The #statBox selector limits the border and background to the box. Without a selector
        // the rules would also reach the labels inside it.
        box->setStyleSheet(QStringLiteral("#statBox{background:#F8FAFC;border:1px solid #E2E8F0;border-radius:8px;}"));
        auto* bv = column(box, 2, 6);
        QLabel* n
            = label(value ? QLocale(QLocale::English).toString(*value) : QStringLiteral("—"), 14, 700, 0xFF0A66C2);
        n->setAlignment(Qt::AlignHCenter);
        bv->addWidget(n);
        QLabel* c = label(caption, 9, 500, 0xFF64748B);
        c->setAlignment(Qt::AlignHCenter);
        bv->addWidget(c);
        return box;
    };
    h->addWidget(stat(d.followerCount, QStringLiteral("Followers")), 1);
    h->addWidget(stat(d.connectionsCount, QStringLiteral("Connections")), 1);
    h->addWidget(stat(d.recentPostCount, QStringLiteral("Posts")), 1);
    v->addWidget(row);
    return w;
}

// A lone start such as "2019" becomes "2019 – Present", and a lone end of "2021" becomes "— –
// 2021". With neither, the result is empty and careerEntry leaves the line out.
QString period(const std::optional<QString>& start, const std::optional<QString>& end)
{
    const QString s = text(start).trimmed();
    const QString e = text(end).trimmed();
    if (s.isEmpty() && e.isEmpty())
        return {};
    return (s.isEmpty() ? QStringLiteral("—") : s) + QStringLiteral(" – ")
        + (e.isEmpty() ? QStringLiteral("Present") : e);
}

// Only the title has a placeholder; an empty subtitle or period adds no row.
QWidget* careerEntry(const QString& title, const QString& subtitle, const QString& when)
{
    auto* w = new QWidget;
    auto* v = column(w, 2);
    QLabel* t = label(title.isEmpty() ? QStringLiteral("—") : title, 12, 600);
    t->setWordWrap(true);
    v->addWidget(t);
    if (!subtitle.isEmpty())
        v->addWidget(label(subtitle, 11, 400, 0xFF475569));
    if (!when.isEmpty())
        v->addWidget(label(when, 10, 400, 0xFF94A3B8));
    return w;
}

QWidget* experienceSection(const ContactDetails& d)
{
    auto* w = new QWidget;
    auto* v = column(w, 10);
    v->addWidget(sectionHeader(QStringLiteral("work_history"), QStringLiteral("Experience")));
    if (d.experience.isEmpty())
        v->addWidget(emptyHint(QStringLiteral("work_outline"), QStringLiteral("No experience listed yet.")));
    // Entries appear in the order they are stored; no sorting by date takes place.
    for (const ContactExperience& e : d.experience)
        v->addWidget(careerEntry(text(e.position), text(e.company), period(e.start, e.end)));
    return w;
}

QWidget* educationSection(const ContactDetails& d)
{
    auto* w = new QWidget;
    auto* v = column(w, 10);
    v->addWidget(sectionHeader(QStringLiteral("school"), QStringLiteral("Education")));
    if (d.education.isEmpty())
        v->addWidget(emptyHint(QStringLiteral("school"), QStringLiteral("No education listed yet.")));
    for (const ContactEducation& e : d.education) {
        QStringList degree;
        // Blank parts are dropped before joining, so no stray comma appears: "BSc" with "Physics"
        // gives "BSc, Physics", and "BSc" alone stays "BSc".
        for (const QString& p : { text(e.degree), text(e.fieldOfStudy) })
            if (!p.trimmed().isEmpty())
                degree.append(p.trimmed());
        v->addWidget(careerEntry(text(e.school), degree.join(QStringLiteral(", ")), period(e.start, e.end)));
    }
    return w;
}

} // namespace

// Reads everything from d while building and keeps no link to it, so a changed contact shows only
// after the column is built again.
QWidget* buildLeftSidebar(const ContactDetails& d)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("leftSidebar"));
    auto* v = column(content);
    // Added without sidebarCard because profileCard wraps itself; the other sections return bare
    // widgets and are wrapped here.
    v->addWidget(profileCard(d));
    v->addWidget(sidebarCard(aboutSection(d)));
    v->addWidget(sidebarCard(linkedInStats(d)));
    v->addWidget(sidebarCard(experienceSection(d)));
    v->addWidget(sidebarCard(educationSection(d)));
    // The stretch takes up spare height, so short profiles keep their cards at the top.
    v->addStretch(1);
    return scrolling(content, 280);
}

} // namespace profile
