// The profile's left column: the contact card, About, LinkedIn figures, experience and education.

#include "pages/shared/profile/contact_profile_columns.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "pages/shared/profile/contact_profile_linkedin.h"

#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_profile_writes.h"
#include "controller/whatsapp/whatsapp_entry_controller.h"
#include "core/service_locator.h"
#include "models/contact/contact_details.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "pages/shared/profile/profile_column_parts.h"
#include "pages/shared/records/whatsapp_button.h"
#include "pages/shared/records/whatsapp_template_sheets.h"
#include "common_widgets/profile/profile_widgets.h"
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

// The card's top: the banner across the card's width, the badges at its
// right, the avatar ring centred and overlapping the banner's lower half.
// It follows the card's width (narrower while the column scrolls).
class ProfileCoverHeader : public QWidget {
public:
    // The height is the ring's bottom edge: resizeEvent puts the ring at y 36 and profileCard
    // makes it 88 tall, so 36 + 88 = 124. Changing either number means changing this one, or the
    // ring is clipped.
    ProfileCoverHeader() { setFixedHeight(124); }
    // Set by profileCard, which makes each part with this widget as its parent, so Qt deletes them
    // with it. The banner and the ring are set for every contact; `badges` and `tick` stay null
    // when the record has nothing to show there.
    QWidget* banner = nullptr;
    QWidget* badges = nullptr;
    QWidget* ring = nullptr;
    QWidget* tick = nullptr;

protected:
    // The parts are in no layout, so this is what places them. A part has to be assigned before
    // the header is first resized, or it stays at the top left corner until the next resize.
    void resizeEvent(QResizeEvent*) override
    {
        const int w = width();
        if (banner)
            banner->setGeometry(0, 0, w, 80);
        // Right-aligned by its own width, which must be final by now: with a header 288 wide and
        // badges 120 wide, x is 288 - 8 - 120 = 160.
        if (badges)
            badges->move(w - 8 - badges->width(), 8);
        // Centres the ring: a header 288 wide gives (288 - 88) / 2 = 100. At y 36 the ring's
        // middle falls on 36 + 44 = 80, the banner's bottom edge, so half of it hangs below the
        // banner.
        const int ringX = (w - 88) / 2;
        if (ring)
            ring->move(ringX, 36);
        // Offset from the ring, not from the header, so the tick stays on the ring's lower right
        // at every width: a 20 px icon at 62 ends at 82 of the ring's 88.
        if (tick)
            tick->move(ringX + 62, 36 + 62);
    }
};

// Fills one column from the cover down to the action tiles. A line without a value is left out
// together with the spacing above it, so no gap remains. What the tiles need later is copied out
// of `d`, so the record need not outlive this call.
QWidget* profileCard(const ContactDetails& d)
{
    const QString name = profile::displayName(d);
    auto* card = new QWidget;
    auto* v = column(card, 0);
    auto* cover = new ProfileCoverHeader;
    DtCardLook bannerLook;
    bannerLook.fill = QColor::fromRgba(tokens::kProfileNavy);
    bannerLook.fillEnd = QColor::fromRgba(tokens::kLinkedinBlue);
    bannerLook.radius = 8;
    // Sibling widgets are painted in the order they are made, so the banner comes first and the
    // ring and the tick later; made after them, it would cover the upper half of the ring.
    auto* banner = new DtPaintedCard(bannerLook, cover);
    cover->banner = banner;
    // An unknown flag counts as false. The badge holder is made only when at least one badge goes
    // into it, which leaves the header's pointer null otherwise.
    if (d.openToWork.value_or(false) || d.isPremium.value_or(false)) {
        auto* badges = new QWidget(cover);
        auto* bl = box::row(badges, QMargins(0, 0, 0, 0), 5);
        const auto badge
            = [badges, bl](const QString& text, tokens::Colour fill, tokens::Colour border, tokens::Colour color) {
                  DtCardLook look;
                  look.fill = QColor::fromRgba(fill);
                  look.border = QColor::fromRgba(border);
                  look.radius = 3;
                  QLabel* b = profile::boxedLabel(text, 8, 800, color, look, QMargins(4, 2, 4, 2), badges);
                  bl->addWidget(b);
                  return b;
              };
        if (d.openToWork.value_or(false))
            badge(QStringLiteral("OPEN TO WORK"), tokens::kOpenToWorkBadgeFill, tokens::kOpenToWorkBadgeBorder,
                tokens::kOpenToWorkOrange);
        if (d.isPremium.value_or(false))
            badge(QStringLiteral("PREMIUM"), tokens::kPremiumBadgeFill, tokens::kPremiumBadgeBorder,
                tokens::kPremiumAmber)
                ->setToolTip(QStringLiteral("LinkedIn Premium"));
        // No layout sizes the holder inside the cover, so it takes its size here, after the last
        // badge is added; the header's resizeEvent reads that width to right-align it.
        badges->adjustSize();
        cover->badges = badges;
    }
    DtCardLook ringLook;
    // Half of the ring's 88, which makes the rounded card a circle. The avatar inside is 80 across
    // and moved by 4, leaving an even rim of 4 on each side.
    ringLook.radius = 44;
    auto* ring = new DtPaintedCard(ringLook, cover);
    ring->resize(88, 88);
    cover->ring = ring;
    // An empty picture is passed as no value at all, so the avatar is told that there is none
    // instead of being given an empty address.
    auto* avatar = new DtAvatar(
        name, d.profilePicture.isEmpty() ? std::nullopt : std::optional<QString>(d.profilePicture), 80, ring);
    avatar->setObjectName(QStringLiteral("profileAvatar"));
    avatar->move(4, 4);
    if (d.verified.value_or(false)) {
        auto* tick = profile::icon(QStringLiteral("verified"), 20, tokens::kPositiveGreen, cover);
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
        QLabel* h = profile::label(profile::headlineText(d), 12, 600, tokens::kTextSecondarySlate);
        h->setAlignment(Qt::AlignHCenter);
        h->setWordWrap(true);
        v->addWidget(h);
    }
    if (!d.businessName.isEmpty()) {
        v->addSpacing(3);
        QLabel* b = profile::label(QStringLiteral("🏢 ") + d.businessName, 11, 500, tokens::kTextCaptionSlate);
        b->setAlignment(Qt::AlignHCenter);
        v->addWidget(b);
    }
    v->addSpacing(14);
    v->addWidget(profile::rule(tokens::kProfileCardRule));
    v->addSpacing(12);
    auto* actions = new QWidget;
    // Five tiles share the column, a gap apart (on two lines where they do
    // not fit on one).
    QList<QWidget*> tiles;
    const QString email = textContactProfileColumns(d.email);
    // Trimmed before the tiles test it, so a number made only of spaces disables Call and WhatsApp
    // just as a missing one does.
    const QString phone = profile::phoneOf(d).trimmed();
    // A missing conversation record counts as not started. This only marks the WhatsApp tile;
    // whether the tile is enabled depends on the phone number.
    const bool whatsappLive = d.isConversationStarted && d.isConversationStarted->whatsapp;
    // The tile handlers hold this guard instead of a bare pointer: it turns null when the tiles'
    // widget is deleted, for instance when the profile is rebuilt.
    QPointer<QWidget> ctx(actions);
    tiles << profile::actionTile(QStringLiteral("mail_outline"), QStringLiteral("Email"), tokens::kEmailActionRed,
        !email.isEmpty(), [email, ctx] { LinkLauncher::email(email, ctx); });
    tiles << profile::actionTile(QStringLiteral("phone"), QStringLiteral("Call"), tokens::kPositiveGreen,
        !phone.isEmpty(), [phone, ctx] { LinkLauncher::phone(phone, ctx); });
    tiles << profile::actionTile(
        QStringLiteral("chat_bubble_outline"), QStringLiteral("WhatsApp"), tokens::kWhatsappGreen, !phone.isEmpty(),
        [phone, ctx] { LinkLauncher::whatsapp(phone, ctx); }, whatsappLive);
    const QString linkedin = d.personLinkedinUrl;
    tiles << profile::actionTile(QStringLiteral("work_outline"), QStringLiteral("LinkedIn"), tokens::kLinkedinBlue,
        !linkedin.isEmpty(), [linkedin, ctx] { LinkLauncher::linkedin(linkedin, ctx); });
    // The conversation in the program: the chat, or first a template when none has started.
    const QString chatPhone = WhatsAppButton::cleanPhone(phone);
    // Enabled by the cleaned number, not the stored one: text that cleans down to nothing still
    // leaves Call enabled but gives no Chat. The handler keeps copies of the id, name and number.
    tiles << profile::actionTile(QStringLiteral("forum"), QStringLiteral("Chat"), tokens::kWhatsappGreen,
        !chatPhone.isEmpty(), [id = d.id, name, chatPhone] {
            WhatsAppEntryController* flow = core::findOrPut<WhatsAppEntryController>();
            // A second click while a conversation is still being opened is dropped, so two runs do
            // not overlap on the same controller.
            if (!flow || flow->isBusy.peek())
                return;
            // Started on the controller's lifetime, not the card's, so rebuilding the profile does
            // not by itself end the run.
            flow->lifetime().start(flow->WhatsAppInitialise(id, name, chatPhone, whatsapp_entry_ui::steps()));
        });
    box::column(actions, QMargins(0, 0, 0, 0))->addWidget(profile::actionTileRow(tiles));
    v->addWidget(actions);
    return profile::sidebarCard(card, 16);
}

QWidget* aboutSection(const ContactDetails& d)
{
    auto* w = new QWidget;
    auto* v = column(w, 10);
    v->addWidget(sectionHeader(QStringLiteral("badge"), QStringLiteral("About")));
    const QString headline = profile::headlineText(d);
    const QString bio = textContactProfileColumns(d.summary);
    const QString location = profile::locationText(d);
    // The hint replaces the section only when all three texts are missing; with any one of them
    // present, the others are just left out.
    if (headline.isEmpty() && bio.isEmpty() && location.isEmpty()) {
        v->addWidget(profile::emptyHint(QStringLiteral("person_search"),
            QStringLiteral("No bio yet. Enrich this contact to see their profile summary.")));
        return w;
    }
    if (!headline.isEmpty()) {
        DtCardLook look;
        look.fill = QColor::fromRgba(tokens::kSelectionBand);
        look.radius = 0;
        look.leftRuleWidth = 3;
        look.leftRule = QColor::fromRgba(tokens::kLinkedinBlue);
        QLabel* q = profile::boxedLabel(headline, 12, 600, tokens::kTextPrimarySlate, look, QMargins(8, 8, 8, 8));
        q->setWordWrap(true);
        v->addWidget(q);
    }
    if (!bio.isEmpty()) {
        // The heading and the text are one label, parted by the line break, so they share one box
        // and wrap together.
        QLabel* b = profile::boxedLabel(QStringLiteral("BIO\n") + bio, 12, 400, tokens::kTextSecondarySlate,
            profile::mutedLook(tokens::kBorderGrey, 8), QMargins(8, 8, 8, 8));
        b->setObjectName(QStringLiteral("bio"));
        b->setWordWrap(true);
        v->addWidget(b);
    }
    if (!location.isEmpty()) {
        DtCardLook look;
        look.fill = QColor::fromRgba(tokens::kAuthTabStrip);
        QLabel* l = profile::boxedLabel(
            QStringLiteral("📍 ") + location, 11, 500, tokens::kTextSecondarySlate, look, QMargins(10, 4, 10, 4));
        l->setObjectName(QStringLiteral("locationChip"));
        l->setWordWrap(true);
        v->addWidget(l);
    }
    return w;
}

} // namespace

// Wraps `content` in a scroll area, which takes ownership of it. A positive `width` fixes the
// column's width, as FoldingColumn uses it; the tab bodies pass 0 and take whatever width their
// place gives them.
QScrollArea* profileScrollArea(QWidget* content, int width, QWidget* parent)
{
    QScrollArea* area = clearScroll(parent);
    area->setWidget(content);
    if (width > 0)
        area->setFixedWidth(width);
    dt::styleScrollBars(area);
    return area;
}

// Returns the content without a parent or a scroll area, so the caller has to place it. The
// contact card must stay first: on a narrow page the right column's cards continue under the left
// column's first card.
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

} // namespace profile
