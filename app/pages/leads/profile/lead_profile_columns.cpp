// The side columns of the desktop lead profile: the identity card with its
// quick actions and the lead status on the left, the record cards on the right.

#include "common_widgets/layout/box_layouts.h"
#include "utils/shown_text.h"
#include "pages/leads/profile/lead_profile_parts.h"
#include "utils/empty_text.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/text_content_dialog/text_content_dialog.h"
#include "controller/leads_controller.h"
#include "models/lead/lead_details.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/link_launcher.h"
#include "utils/methods.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace lead_profile {

namespace {

constexpr tokens::Colour kLeadStageBlue = tokens::kLinkedinBlue;
constexpr tokens::Colour kLeadRemarkAmber = tokens::kAccentAmber;
// What fits three lines of a field's value in the narrowest column.
constexpr int kLeadLongValue = 90;

// Reads one text of an assignment. A value that is the word "null" counts as missing, so it is
// never shown as an address; the match is exact, after trimming.
QString leadAssignmentText(const json::Object& o, std::string_view key)
{
    const QString t = profile::stringOf(o, key).trimmed();
    return t == u"null" ? QString() : t;
}

// The business name steps in when the partner name is missing or blank: " " and "Acme" give
// "Acme". With neither, the dash also serves as the name the initials are made from.
QString leadPartnerName(const json::Object& o)
{
    QString name = profile::stringOf(o, "partner_name").trimmed();
    if (name.isEmpty())
        name = profile::stringOf(o, "business_name").trimmed();
    return name.isEmpty() ? QStringLiteral("—") : name;
}

// Stacks a header and the content in a side card. The object name goes on the outer card, which is
// the widget returned, not on the inner one.
QWidget* leadCardWith(const QString& iconName, const QString& title, QWidget* content, const QString& objectName)
{
    auto* w = new QWidget;
    auto* v = profile::column(w, 12);
    v->addWidget(profile::sectionHeader(iconName, title));
    v->addWidget(content);
    QWidget* card = profile::sidebarCard(w, 16);
    card->setObjectName(objectName);
    return card;
}

// The hint a card shows in place of missing data.
QLabel* leadQuietText(const QString& text)
{
    QLabel* l = profile::label(text, 12, 400, tokens::kTextSecondarySlate);
    profile::wrapWhenLong(l, 230);
    l->setObjectName(QStringLiteral("cardHint"));
    return l;
}

// A small grey icon and a grey line of text, or the link view given.
QWidget* leadInfoLine(const QString& iconName, const QString& text, QWidget* link = nullptr)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("infoLine"));
    auto* h = box::row(w, { 0, 0, 0, 0 }, 8);
    h->addWidget(profile::icon(iconName, 14, tokens::kTextCaptionSlate));
    // With a link given, `text` is not shown, so the link must carry the text itself.
    if (link) {
        h->addWidget(link, 1);
    } else {
        QLabel* l = profile::label(text, 12, 400, tokens::kTextSecondarySlate);
        l->setObjectName(QStringLiteral("infoText"));
        profile::elide(l);
        h->addWidget(l, 1);
    }
    return w;
}

QWidget* leadBadge(const QString& text, QRgb fill, const QString& objectName)
{
    DtCardLook look;
    look.fill = QColor::fromRgba(fill);
    look.radius = 9;
    QLabel* l = profile::boxedLabel(text, 9, 800, tokens::kWhite, look, QMargins(7, 3, 7, 3));
    l->setObjectName(objectName);
    // The badge is placed by hand and not by a layout, so it needs its real size now: the cover
    // header reads its width when placing the badges.
    l->adjustSize();
    return l;
}

// Lays out a widget's unmanaged children again whenever it is resized.
class LeadCoverRelayout : public QObject {
public:
    // The target is the parent, so the object lives exactly as long as the widget it watches and
    // nobody has to keep a pointer to it.
    LeadCoverRelayout(QWidget* target, std::function<void(int)> place)
        : QObject(target)
        , m_place(std::move(place))
    {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The widget already has its new width when the resize event arrives. The cast holds
        // because the filter is installed on the target alone, which is a QWidget. Returning false
        // lets the widget handle the event as usual.
        if (event->type() == QEvent::Resize)
            m_place(static_cast<QWidget*>(watched)->width());
        return false;
    }

private:
    std::function<void(int)> m_place;
};

// Builds the banner with badges, avatar and verified mark as children placed by hand, because they
// overlap. Later children lie above earlier ones, so the order of creation matters: the banner
// first, the ring over it, the mark over the ring.
QWidget* leadCoverHeader(const LeadDetails& l, const QString& name)
{
    auto* cover = new QWidget;
    cover->setObjectName(QStringLiteral("coverHeader"));
    // As wide as the card's inside, which is narrower while the column
    // shows its scroll bar: the banner, the badges and the avatar follow it.
    cover->setFixedHeight(124);
    DtCardLook banner;
    banner.fill = QColor::fromRgba(kBlueFrom);
    banner.fillEnd = QColor::fromRgba(kBlueTo);
    banner.radius = 8;
    auto* band = new DtPaintedCard(banner, cover);
    QList<QWidget*> badges; // from the right
    // An unknown flag counts as false, here and for the two marks below. The first badge added
    // ends up furthest right, so "OPEN TO WORK" moves to the corner when there is no premium
    // badge.
    if (l.isPremium.value_or(false)) {
        QWidget* premium = leadBadge(QStringLiteral("PREMIUM"), tokens::kPremiumGold, QStringLiteral("premiumBadge"));
        premium->setToolTip(QStringLiteral("LinkedIn Premium"));
        premium->setParent(cover);
        badges << premium;
    }
    if (l.openToWork.value_or(false)) {
        QWidget* open = leadBadge(QStringLiteral("OPEN TO WORK"), tokens::kPositiveGreen, QStringLiteral("openToWork"));
        open->setParent(cover);
        badges << open;
    }
    auto* ring = new DtPaintedCard(DtCardLook { Qt::white, QColor::fromRgba(tokens::kPanelBorder), 44 }, cover);
    // A radius of 44 on a side of 88 makes a circle. The avatar of 80 at (4, 4) leaves a white rim
    // of 4 on every side.
    ring->setFixedSize(88, 88);
    const tokens::Colour colour = profile::nameColour(name);
    QWidget* avatar = profile::initialsCircle(profile::initials(name), 80, colour, colour);
    avatar->setObjectName(QStringLiteral("leadAvatar"));
    avatar->setProperty("avatarColour", QColor::fromRgba(colour).name());
    avatar->setParent(ring);
    avatar->move(4, 4);
    // Stays null for a lead that isn't verified, which is why the placing below tests it.
    QWidget* disc = nullptr;
    if (l.verified.value_or(false)) {
        disc = new DtPaintedCard(DtCardLook { Qt::white, QColor::fromRgba(tokens::kPanelBorder), 12 }, cover);
        disc->setObjectName(QStringLiteral("verifiedMark"));
        disc->setFixedSize(24, 24);
        auto* dl = box::row(disc, { 4, 4, 4, 4 });
        dl->addWidget(profile::icon(QStringLiteral("verified"), 16, tokens::kLinkedinBlue));
    }
    // Everything is worked out from the width. At 300, a badge 70 wide lands at x = 300 - 8 - 70 =
    // 222, and the next one ends at 217. The ring goes to x = (300 - 88) / 2 = 106 and y = 36, so
    // it ends at 36 + 88 = 124, the fixed height of the cover. The mark of 24 goes to (168, 98)
    // and ends 2 short of the ring's right and lower edges.
    const auto place = [band, badges, ring, disc](int width) {
        band->setGeometry(0, 0, width, 80);
        int right = width - 8;
        for (QWidget* badge : badges) {
            right -= badge->width();
            badge->move(right, 8);
            right -= 5;
        }
        ring->move((width - 88) / 2, 36);
        if (disc)
            disc->move(ring->x() + 88 - 26, ring->y() + 88 - 26);
    };
    new LeadCoverRelayout(cover, place);
    // A first placement at an expected width, so the parts have positions before any resize event
    // has come.
    place(kSideWidth - 34);
    return cover;
}

// Builds four tiles of equal stretch. Each is told whether its value is present, and its action
// holds its own copy of the text, so a later click doesn't depend on the lead still being there.
QWidget* leadQuickActions(const LeadDetails& l)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("quickActions"));
    auto* h = box::row(row, { 0, 0, 0, 0 }, 4);
    const QString email = l.email.trimmed();
    const QString phone = phoneOf(l).trimmed();
    // The chat link gets digits only, so "+49 (151) 23" becomes "4915123"; the call tile keeps the
    // number as written.
    QString digits = phone;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const QString linkedin = l.personLinkedinUrl.trimmed();
    h->addWidget(profile::actionTile(QStringLiteral("mail_outline"), QStringLiteral("Email"), tokens::kEmailActionRed,
                     !email.isEmpty(), [email] { LinkLauncher::open(QStringLiteral("mailto:") + email); }),
        1);
    h->addWidget(profile::actionTile(QStringLiteral("phone"), QStringLiteral("Call"), tokens::kPositiveGreen,
                     !phone.isEmpty(), [phone] { LinkLauncher::open(QStringLiteral("tel:") + phone); }),
        1);
    h->addWidget(profile::actionTile(QStringLiteral("chat"), QStringLiteral("WhatsApp"), tokens::kWhatsappGreen,
                     !phone.isEmpty(), [digits] { LinkLauncher::clickToChat(digits); }),
        1);
    h->addWidget(profile::actionTile(QStringLiteral("work_outline"), QStringLiteral("LinkedIn"), tokens::kLinkedinBlue,
                     !linkedin.isEmpty(), [linkedin] { LinkLauncher::open(linkedin); }),
        1);
    return row;
}

QWidget* leadProfileCard(const LeadDetails& l)
{
    const QString name = displayName(l);
    auto* card = new QWidget;
    auto* v = profile::column(card, 0);
    v->addWidget(leadCoverHeader(l, name));
    v->addSpacing(6);
    // The dash is for this line only: the cover header was given the name as it is, even when
    // empty.
    QLabel* title = profile::label(name.isEmpty() ? QStringLiteral("—") : name, 16, 700);
    title->setObjectName(QStringLiteral("leadName"));
    title->setAlignment(Qt::AlignHCenter);
    // One line cut with "…" (a long name without blanks would not wrap),
    // whole in the tooltip.
    profile::elide(title);
    v->addWidget(title);
    const QString sub = subtitle(l);
    // The gap is added together with its line, so a lead without a subtitle or company leaves no
    // double space.
    if (!sub.isEmpty()) {
        v->addSpacing(4);
        QLabel* s = profile::label(sub, 12, 400, tokens::kTextSecondarySlate);
        s->setObjectName(QStringLiteral("leadSubtitle"));
        s->setAlignment(Qt::AlignHCenter);
        profile::elide(s);
        v->addWidget(s);
    }
    if (!l.company.trimmed().isEmpty()) {
        v->addSpacing(6);
        auto* company = new QWidget;
        company->setObjectName(QStringLiteral("leadCompany"));
        auto* ch = box::row(company, { 0, 0, 0, 0 }, 5);
        ch->addStretch(1);
        ch->addWidget(profile::icon(QStringLiteral("business"), 13, tokens::kTextCaptionSlate));
        QLabel* c = profile::label(l.company.trimmed(), 12, 500, tokens::kTextSecondarySlate);
        // The label stands between two stretches that centre it with its icon, so its text is cut
        // to a fixed width. The limit and the cut must use the same number; the tooltip keeps the
        // whole name.
        c->setMaximumWidth(kSideWidth - 60);
        c->setToolTip(plainToolTip(l.company.trimmed()));
        c->setText(shown_text::elided(c->fontMetrics(), l.company.trimmed(), Qt::ElideRight, kSideWidth - 60));
        ch->addWidget(c);
        ch->addStretch(1);
        v->addWidget(company);
    }
    v->addSpacing(14);
    v->addWidget(profile::rule(tokens::kProfileCardRule));
    v->addSpacing(12);
    v->addWidget(leadQuickActions(l));
    QWidget* frame = profile::sidebarCard(card, 16);
    frame->setObjectName(QStringLiteral("profileIdentityCard"));
    return frame;
}

// The controller may be null; the stage is then shown as the lead holds it, without the label
// lookup.
QWidget* leadStatusSection(LeadsController* controller, const LeadDetails& l)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("leadStatusSection"));
    auto* v = profile::column(w, 14);
    v->addWidget(profile::sectionHeader(QStringLiteral("flag"), QStringLiteral("Lead Status")));
    const QString stage = l.stage.trimmed();
    // An empty stage gets a plain row with empty text, because a chip without a label would still
    // be drawn. The call remark below follows the same pattern.
    v->addWidget(stage.isEmpty() ? fieldRow(QStringLiteral("timeline"), QStringLiteral("Stage"), QString())
                                 : fieldRowWith(QStringLiteral("timeline"), QStringLiteral("Stage"),
                                     statusChip(controller ? controller->getStageLabel(stage) : stage, kLeadStageBlue,
                                         QStringLiteral("timeline"))));
    // Missing business info, a missing remark and one of blanks all come out empty here.
    const QString remark = l.businessInfo ? l.businessInfo->callRemark.value_or(QString()).trimmed() : QString();
    v->addWidget(remark.isEmpty() ? fieldRow(QStringLiteral("record_voice_over"), QStringLiteral("Call remark"), {})
                                  : fieldRowWith(QStringLiteral("record_voice_over"), QStringLiteral("Call remark"),
                                      statusChip(remark, kLeadRemarkAmber, QStringLiteral("record_voice_over"))));
    v->addWidget(fieldRow(QStringLiteral("input"), QStringLiteral("Source"), l.source));
    return profile::sidebarCard(w, 16);
}

QWidget* leadRecordInfo(const LeadDetails& l)
{
    auto* w = new QWidget;
    auto* v = profile::column(w, 12);
    // The date row and the "Deleted" row are independent: one depends on this text, the other on
    // the flag, where an unknown flag reads "No".
    const QString deletedOn = l.deletedOn.trimmed();
    v->addWidget(profile::timelineRow(QStringLiteral("Created On"), formatDateTimeReadable(l.createdOn)));
    v->addWidget(profile::timelineRow(QStringLiteral("Updated At"), formatDateTimeReadable(l.updatedAt)));
    v->addWidget(profile::timelineRow(
        QStringLiteral("Deleted"), l.deleted.value_or(false) ? QStringLiteral("Yes") : QStringLiteral("No")));
    v->addWidget(profile::timelineRow(QStringLiteral("Deleted On"),
        deletedOn.isEmpty() ? QStringLiteral("Not Available") : formatDateTimeReadable(deletedOn)));
    return leadCardWith(QStringLiteral("fingerprint"), QStringLiteral("Record Info"), w, QStringLiteral("recordInfo"));
}

QWidget* leadAllocatedTo(const LeadDetails& l)
{
    auto* w = new QWidget;
    auto* v = profile::column(w, 10);
    // Only assignments that are objects come back, so a list holding nothing but plain ids shows
    // the hint just as an empty one does.
    const QList<json::Object> entries = partnerObjects(l);
    if (entries.isEmpty())
        v->addWidget(leadQuietText(QStringLiteral("See the allocations associated with this lead.")));
    for (const json::Object& e : entries) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("allocatedEntry"));
        auto* h = box::row(row, { 0, 0, 0, 0 }, 10);
        const QString name = leadPartnerName(e);
        h->addWidget(profile::initialsCircle(profile::initials(name), 30, kBlueFrom, kBlueFrom), 0, Qt::AlignTop);
        auto* names = new QVBoxLayout;
        names->setSpacing(2);
        QLabel* who = profile::label(name, 13, 600);
        profile::elide(who);
        names->addWidget(who);
        // The mail line is left out altogether when there is no address, so the name stands alone.
        if (const QString mail = leadAssignmentText(e, "partner_email"); !mail.isEmpty()) {
            QLabel* m = profile::label(mail, 11, 400, tokens::kTextCaptionSlate);
            profile::elide(m);
            names->addWidget(m);
        }
        h->addLayout(names, 1);
        v->addWidget(row);
    }
    return leadCardWith(QStringLiteral("groups"), QStringLiteral("Allocated to"), w, QStringLiteral("allocatedTo"));
}

// Shows the hint unless a name is found, so an industry without a name doesn't appear. `name` is
// tried first and `company_name` only when that is blank.
QWidget* leadAssociatedCompany(const LeadDetails& l)
{
    auto* w = new QWidget;
    auto* v = profile::column(w, 8);
    QString name;
    QString industry;
    if (l.associatedCompanyInfo) {
        name = profile::stringOf(*l.associatedCompanyInfo, "name").trimmed();
        if (name.isEmpty())
            name = profile::stringOf(*l.associatedCompanyInfo, "company_name").trimmed();
        industry = profile::stringOf(*l.associatedCompanyInfo, "industry").trimmed();
    }
    if (name.isEmpty()) {
        v->addWidget(leadQuietText(QStringLiteral("See the company associated with this lead.")));
    } else {
        QLabel* n = profile::label(name, 13, 600, tokens::kBrandBlue);
        n->setObjectName(QStringLiteral("associatedCompanyName"));
        profile::wrapWhenLong(n, 240);
        v->addWidget(n);
        if (!industry.isEmpty())
            v->addWidget(leadInfoLine(QStringLiteral("factory"), industry));
    }
    return leadCardWith(
        QStringLiteral("business"), QStringLiteral("Associated Company"), w, QStringLiteral("associatedCompany"));
}

QWidget* leadAssociatedContact(const LeadDetails& l)
{
    auto* w = new QWidget;
    auto* v = profile::column(w, 8);
    // Here the presence of the object decides, not its name: a contact with no name still gets its
    // mail and phone lines, under a dash.
    if (!l.associatedContactInfo) {
        v->addWidget(leadQuietText(QStringLiteral("See the contacts associated with this lead.")));
    } else {
        const json::Object& c = *l.associatedContactInfo;
        QString name = profile::stringOf(c, "name");
        const QString last = profile::stringOf(c, "last_name");
        if (!last.isEmpty())
            name += u' ' + last;
        // Trimmed after joining, so a contact with only the last name "Rao" shows "Rao" and not "
        // Rao".
        name = name.trimmed();
        QLabel* n = profile::label(name.isEmpty() ? QStringLiteral("—") : name, 13, 600, tokens::kBrandBlue);
        n->setObjectName(QStringLiteral("associatedContactName"));
        v->addWidget(n);
        const QString mail = profile::stringOf(c, "email").trimmed();
        // The link view is given only for a real address; otherwise the line is plain text with
        // nothing to click.
        v->addWidget(mail.isEmpty() ? leadInfoLine(QStringLiteral("mail_outline"), QStringLiteral("Not Available"))
                                    : leadInfoLine(QStringLiteral("mail_outline"), mail, emailLink(mail)));
        QString phone = profile::stringOf(c, "mobile_phone").trimmed();
        if (phone.isEmpty())
            phone = profile::stringOf(c, "corporate_phone").trimmed();
        // The word "null" in the number counts as no phone, so it doesn't become a link.
        const bool noPhone = phone.isEmpty() || phone == u"null";
        v->addWidget(noPhone ? leadInfoLine(QStringLiteral("phone"), QStringLiteral("Not Available"))
                             : leadInfoLine(QStringLiteral("phone"), phone, phoneLink(phone)));
    }
    return leadCardWith(
        QStringLiteral("contacts"), QStringLiteral("Associated Contacts"), w, QStringLiteral("associatedContacts"));
}

} // namespace

QString displayName(const LeadDetails& lead)
{
    const QString last = lead.lastName.value_or(QString());
    return (last.isEmpty() ? lead.name : lead.name + u' ' + last).trimmed();
}

// The corporate number is used when the mobile one is missing or only blanks. The number comes
// back untrimmed, so callers trim it before testing or dialling.
QString phoneOf(const LeadDetails& lead)
{
    return lead.mobilePhone.trimmed().isEmpty() ? lead.corporatePhone : lead.mobilePhone;
}

// Empty parts are left out together with their separator: "Senior" and "Engineer" give "Senior ·
// Engineer", "Engineer" alone stays as it is.
QString subtitle(const LeadDetails& lead)
{
    return joinNonEmpty({ lead.seniority.trimmed(), lead.title.trimmed() }, u" · ");
}

// Copies the objects among the assignments in their order and passes over other JSON values, for
// which as_object() would not hold.
QList<json::Object> partnerObjects(const LeadDetails& lead)
{
    QList<json::Object> out;
    for (const json::Value& v : lead.partnerAssignments)
        if (v.is_object())
            out.append(v.as_object());
    return out;
}

QWidget* fieldRow(const QString& iconName, const QString& label, const QString& text)
{
    const QString t = text.trimmed();
    // Both tests are needed, since a short text can still have many lines. A value of 90
    // characters on one line stays a plain row; 91 characters, or any line break inside, moves it
    // to the view clamped to three lines. Trimming first keeps a trailing line break from
    // counting.
    if (t.size() <= kLeadLongValue && !t.contains(u'\n'))
        return profile::fieldRow(iconName, label, t);
    TextStyle style;
    style.pixelSize = 13;
    style.weight = 500;
    style.color = QColor::fromRgba(tokens::kTextPrimarySlate);
    auto* more = new ClampedTextReadMore(t, label, 3, style);
    more->setObjectName(QStringLiteral("fieldValueClamped"));
    return profile::fieldRow(iconName, label, std::nullopt, more);
}

// Passes no text at all, so the row's value is the given view.
QWidget* fieldRowWith(const QString& iconName, const QString& label, QWidget* view)
{
    return profile::fieldRow(iconName, label, std::nullopt, view);
}

QWidget* statusChip(const QString& label, tokens::Colour color, const QString& iconName)
{
    return profile::statusChip(label, color, iconName);
}

// A blank address gives a dash that can't be clicked, so callers can add the result without
// testing it. The click uses the trimmed address, captured by value.
QWidget* emailLink(const QString& address)
{
    const QString v = address.trimmed();
    if (v.isEmpty())
        return profile::label(QStringLiteral("—"), 13, 400, tokens::kSlateBorder);
    QLabel* l = profile::clickableText(v, [v] { LinkLauncher::email(v); });
    l->setObjectName(QStringLiteral("emailLink"));
    profile::elide(l);
    return l;
}

// Works like the mail link, with the dash for a blank number, but opens a tel: address with the
// number as written apart from the outer blanks.
QWidget* phoneLink(const QString& number)
{
    const QString v = number.trimmed();
    if (v.isEmpty())
        return profile::label(QStringLiteral("—"), 13, 400, tokens::kSlateBorder);
    QLabel* l = profile::clickableText(v, [v] { LinkLauncher::open(QStringLiteral("tel:") + v); });
    l->setObjectName(QStringLiteral("phoneLink"));
    profile::elide(l);
    return l;
}

// Returns a widget without a parent, which the caller has to place. `controller` may be null, as
// the status section copes with that.
QWidget* buildLeftColumn(LeadsController* controller, const LeadDetails& lead)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("leftSidebar"));
    auto* v = profile::column(w, 14);
    v->addWidget(leadProfileCard(lead));
    v->addWidget(leadStatusSection(controller, lead));
    // Takes up the spare height, so the cards keep their own height at the top of the column.
    v->addStretch(1);
    return w;
}

// All four cards are added whatever the lead holds; one without data shows its hint or "Not
// Available", so the column keeps the same order for every lead. The caller places the returned
// widget.
QWidget* buildRightColumn(const LeadDetails& lead)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("rightSidebar"));
    auto* v = profile::column(w, 14);
    v->addWidget(leadRecordInfo(lead));
    v->addWidget(leadAllocatedTo(lead));
    v->addWidget(leadAssociatedCompany(lead));
    v->addWidget(leadAssociatedContact(lead));
    v->addStretch(1);
    return w;
}

} // namespace lead_profile
