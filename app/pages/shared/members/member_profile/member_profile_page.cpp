/*
 * Shows one member's record in three columns: identity cards, a tabbed middle, and record cards
 * that fold under the first column on a narrow page. The page asks its source for the record, and
 * both the end of that load and the source's change notices lead to rebuild, which picks a
 * loading, not-found or content body. The source may hold a different member's record, so its id
 * is compared before it is shown. The chosen tab and the note that leads were requested live
 * outside the bodies and survive a rebuild. Layout waits until the page has a real width.
 */
#include "pages/shared/members/member_profile/member_profile_page.h"

#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/elided_label/elided_label.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/link_text/link_text.h"
#include "common_widgets/profile/profile_body_stack.h"
#include "common_widgets/profile/profile_column_fold.h"
#include "common_widgets/profile/profile_cover_header.h"
#include "common_widgets/profile/profile_icon_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/snack_bar/snack_bar.h"
#include "core/lifetime.h"
#include "models/associated/associated_records.h"
#include "pages/shared/profile/contact_profile_columns.h"
#include "utils/app_clock.h"
#include "utils/colour_hash.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/link_launcher.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

// Used for both outer columns and for the folding threshold below, so a change moves the point at
// which the page folds.
constexpr int kMemberSideWidth = 280;
// Three columns while the middle one keeps room for the leads table.
constexpr int kMemberThreeColumnWidth = 2 * kMemberSideWidth + 4 * 16 + 560;
// The order decides which colour a name gets, so moving an entry recolours existing members.
// avatarColor passes the count 6 by hand, and it has to change together with this size.
constexpr std::array<tokens::Colour, 6> kMemberAvatarPalette = { tokens::kFlatBlue, tokens::kFlatPurple,
    tokens::kFlatGreen, tokens::kFlatOrange, tokens::kFlatRed, tokens::kFlatTurquoise };

// The round avatar of the card: the name's initials on its colour.
class MemberProfileAvatar : public QWidget {
public:
    // The name is reduced to initials and a colour once, here; a changed name needs a new avatar.
    // Both results are also set as dynamic properties, readable from outside without looking at
    // the pixels.
    MemberProfileAvatar(const QString& name, QWidget* parent)
        : QWidget(parent)
        , m_initials(profile::initials(name))
        , m_color(MemberProfilePage::avatarColor(name))
    {
        setObjectName(QStringLiteral("profileAvatar"));
        setProperty("initials", m_initials);
        setProperty("avatarColor", m_color.name(QColor::HexArgb));
        setFixedSize(88, 88);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kShadowSoft));
        p.drawEllipse(QRectF(0.5, 1.5, 87, 87));
        // The discs are painted from the back forward: the white one fills all 88 pixels and the
        // coloured one is inset by 4, which leaves a white ring 4 pixels wide around 80 pixels of
        // colour.
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(0, 0, 88, 88));
        p.setBrush(m_color);
        p.drawEllipse(QRectF(4, 4, 80, 80));
        QFont f = font();
        f.setPixelSize(26);
        f.setWeight(QFont::Bold);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(4, 4, 80, 80), Qt::AlignCenter, m_initials);
    }

private:
    QString m_initials;
    QColor m_color;
};

// Two faint circles on the banner's gradient.
class MemberCoverBanner : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, QColor::fromRgba(tokens::kProfileNavy));
        g.setColorAt(1, QColor::fromRgba(tokens::kBrandBlueDeep));
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 10, 10);
        // The clip has to be set before the fill and the circles. It rounds the banner's corners
        // and cuts the circles, which reach past its edges: the first has its centre 30 from the
        // right edge but a radius of 46.
        p.setClipPath(clip);
        p.fillRect(rect(), g);
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kVeilWhite8));
        p.drawEllipse(QPointF(width() - 30, 10), 46, 46);
        p.drawEllipse(QPointF(24, height() + 4), 30, 30);
    }
};

// A blank address becomes no value rather than an empty link. Trimming serves the blank test only;
// a filled address is passed on as stored.
QWidget* memberEmailLink(const QString& email)
{
    LinkTextOptions o;
    o.type = LinkType::email;
    auto* link = new LinkText(email.trimmed().isEmpty() ? std::optional<QString>() : std::optional<QString>(email), o);
    return link;
}

// Unlike the e-mail link, this one passes on the trimmed text.
QWidget* memberPhoneLink(const QString& number)
{
    LinkTextOptions o;
    o.type = LinkType::phone;
    const QString n = number.trimmed();
    return new LinkText(n.isEmpty() ? std::optional<QString>() : std::optional<QString>(n), o);
}

} // namespace

// The page's state and the builders of its bodies. Widget pointers here refer to the content built
// last and are replaced by buildContent. q is declared before lifetime because members are
// initialised in declaration order and lifetime takes q.
struct MemberProfilePage::Private {
    explicit Private(MemberProfilePage* page)
        : q(page)
    {
    }
    MemberProfilePage* q;
    qint64 recordId = 0;
    Source src;
    Tab tab = Tab::overview;
    // Set when the leads tab is first chosen and not reset afterwards, so a refresh of the record
    // does not load the leads again.
    bool leadsRequested = false;
    // True from the start of this page's own load until it ends, so that a missing record reads as
    // loading rather than not found.
    bool asking = false;
    profile::RecordBodies<TeamDetails> bodies;
    DtTabStrip* tabs = nullptr;
    QPointer<QWidget> sideColumn;
    QPointer<QWidget> sideCards;
    QPointer<QScrollArea> rightScroll;
    // Unset means the current content has not been arranged yet, which differs from both true and
    // false.
    std::optional<bool> folded;
    QWidget* tabHolder = nullptr;
    QWidget* tabBody = nullptr;
    core::Lifetime lifetime { q };

    // Builds object names that differ by kind of member: the source's prefix, then the given part.
    QString part(const char* name) const { return src.partPrefix + QLatin1String(name); }

    // The source's record only when it is this page's. With recordId 7 and a held record of id 9
    // the result is null, so one member's page never shows another's data.
    const TeamDetails* ownRecord() const
    {
        if (!src.owner)
            return nullptr;
        const TeamDetails* held = src.held();
        return held && held->id == recordId ? held : nullptr;
    }

    // Starts a load and shows its state. Without an owner it does nothing, not even a rebuild.
    void ask()
    {
        if (!src.owner)
            return;
        // Set before the load starts, so the rebuild at the end of this method sees it. A load
        // that finishes at once clears it again first, and that rebuild then shows the result.
        asking = true;
        lifetime.then(src.load(), [this] {
            asking = false;
            rebuild();
        });
        rebuild();
    }

    // Runs on every change the source reports as well as around a load, so it has to be harmless
    // when repeated. The source's own loading flag is read only while the owner lives.
    void rebuild()
    {
        bodies.show(
            ownRecord(), asking || (src.owner && src.loadingOwn()),
            [this] { return profile::loadingTextBody(part("ProfileLoading"), q); },
            [this] {
                return profile::notFoundBody(part("NotFound"), QStringLiteral("person_off"), 48, src.notFoundText, q);
            },
            [this](const TeamDetails& t) {
                // The old tab body belongs to the previous content. Left set, showTab would try to
                // take it out of the new holder's layout and delete it a second time.
                tabBody = nullptr;
                return buildContent(t);
            });
    }

    // Name, picture, business, e-mail and contact actions. The business and e-mail rows are left
    // out when empty, while a blank name is shown as a dash, which the avatar's initials and
    // colour then follow too.
    QWidget* profileCard(const TeamDetails& t)
    {
        const QString name = displayName(t);
        const QString shownName = orDashIfBlank(name);
        auto* card = new DtPaintedCard(profile::cardLook());
        card->setObjectName(part("ProfileCard"));
        auto* v = profile::column(card, 6);
        v->setContentsMargins(1, 1, 1, 14);
        auto* cover = new profile::CoverHeader(36);
        cover->banner = new MemberCoverBanner(cover);
        cover->avatar = new MemberProfileAvatar(shownName, cover);
        v->addWidget(cover);
        QLabel* nameLabel = profile::label(shownName, 16, 700);
        nameLabel->setObjectName(QStringLiteral("profileName"));
        nameLabel->setAlignment(Qt::AlignHCenter);
        nameLabel->setWordWrap(true);
        v->addWidget(nameLabel);
        if (const QString business = t.businessName.trimmed(); !business.isEmpty()) {
            auto* row = new QWidget;
            auto* h = box::row(row, QMargins(0, 0, 0, 0), 4);
            h->addStretch(1);
            h->addWidget(profile::icon(QStringLiteral("business"), 13, tokens::kTextCaptionSlate));
            // A long business name ends in "…" rather than widen the column.
            QLabel* b = new ElidedLabel(business, 12, 500, tokens::kTextCaptionSlate);
            profile::setTextLook(b, 12, 500, tokens::kTextCaptionSlate);
            b->setObjectName(QStringLiteral("profileBusiness"));
            h->addWidget(b);
            h->addStretch(1);
            v->addWidget(row);
        }
        const QString email = t.user.email;
        if (!email.isEmpty()) {
            auto* row = new QWidget;
            auto* h = box::row(row, QMargins(12, 0, 12, 0), 4);
            h->addStretch(1);
            QWidget* link = memberEmailLink(email);
            link->setObjectName(QStringLiteral("profileEmail"));
            h->addWidget(link);
            QToolButton* copy = profile::iconButton(
                QStringLiteral("content_copy"), 14, tokens::kTextSecondarySlate, QSize(20, 20), row);
            copy->setObjectName(QStringLiteral("copyEmail"));
            copy->setToolTip(QStringLiteral("Copy"));
            // The click may come when the page is hidden or going away, so it is held weakly and
            // the note appears only on a visible page. The address is captured by value and does
            // not depend on the record still being held.
            QPointer<MemberProfilePage> page(q);
            QObject::connect(copy, &QToolButton::clicked, copy, [page, email] {
                QGuiApplication::clipboard()->setText(email);
                if (page && page->isVisible())
                    SnackBar::show(page, QStringLiteral("Copied"), std::chrono::milliseconds(1000));
            });
            h->addWidget(copy);
            h->addStretch(1);
            v->addWidget(row);
        }
        v->addSpacing(6);
        v->addWidget(profile::rule(tokens::kProfileCardRule));
        v->addSpacing(8);
        auto* actions = new QWidget;
        auto* al = box::row(actions, QMargins(14, 0, 14, 0));
        const QString phone = t.user.contact.trimmed();
        // The tiles stay in place without an address or number and are only disabled, so the row
        // keeps its shape. Each action captures its text by value, since the record may be
        // replaced before the click.
        al->addWidget(
            profile::actionTile(QStringLiteral("mail_outline"), QStringLiteral("Email"), tokens::kEmailActionRed,
                !email.isEmpty(), [email] { LinkLauncher::open(QStringLiteral("mailto:") + email); }),
            1);
        al->addWidget(profile::actionTile(QStringLiteral("phone"), QStringLiteral("Call"), tokens::kPositiveGreen,
                          !phone.isEmpty(), [phone] { LinkLauncher::open(QStringLiteral("tel:") + phone); }),
            1);
        if (src.whatsApp) {
            // The chat link carries the contact's digits alone.
            QString digits;
            // "+12 34-56" becomes "123456": the plus, the space and the hyphen are dropped. The
            // Call tile keeps the trimmed text with its signs.
            for (QChar c : phone)
                if (c.isDigit())
                    digits += c;
            al->addWidget(
                profile::actionTile(QStringLiteral("chat"), QStringLiteral("WhatsApp"), tokens::kWhatsappGreen,
                    !phone.isEmpty(), [digits] { LinkLauncher::clickToChat(digits); }),
                1);
        }
        v->addWidget(actions);
        return card;
    }

    QWidget* aboutCard(const TeamDetails& t)
    {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("aboutCard"));
        auto* v = profile::column(w, 14);
        v->addWidget(profile::sectionHeader(QStringLiteral("person"), QStringLiteral("About")));
        v->addWidget(profile::fieldRow(
            QStringLiteral("badge"), QStringLiteral("Contact Person"), orDashIfBlank(displayName(t))));
        // A link widget takes the place of the value, so the text argument stays empty; the
        // contact row does the same.
        v->addWidget(profile::fieldRow(
            QStringLiteral("mail_outline"), QStringLiteral("Email"), QString(), memberEmailLink(t.user.email)));
        v->addWidget(profile::fieldRow(
            QStringLiteral("phone"), QStringLiteral("Contact"), QString(), memberPhoneLink(t.user.contact)));
        v->addWidget(profile::fieldRow(QStringLiteral("public"), QStringLiteral("Country"), t.country.trimmed()));
        return profile::sidebarCard(w, 16);
    }

    QWidget* overviewBody(const TeamDetails& t)
    {
        auto* content = new QWidget;
        content->setObjectName(part("OverviewTab"));
        auto* v = profile::column(content, 14, 20);
        // Trims each value. Icon names and labels are read as Latin-1, so a label with other
        // characters would come out garbled.
        const auto row = [](const char* iconName, const char* label, const QString& value) {
            return profile::fieldRow(QString::fromLatin1(iconName), QString::fromLatin1(label), value.trimmed());
        };
        v->addWidget(profile::overviewSection(QStringLiteral("insights"), QStringLiteral("Data Highlights"),
            profile::twoColGrid({ row("event", "Created On", overviewDate(t.createdOn)),
                row("update", "Updated At", overviewDate(t.updatedAt)),
                row("login", "Last Login", t.user.customLastLogin),
                row("group", "Assigned Leads", QString::number(t.leadsCount.value_or(0))),
                row("badge", "User Type", t.user.userType) })));
        QPointer<MemberProfilePage> page(q);
        // Copied, because the edit button can be pressed long after this build, when the source
        // may have replaced the record that t refers to.
        const TeamDetails record = t;
        const auto edit = src.edit;
        v->addWidget(profile::overviewSection(QStringLiteral("person"), QStringLiteral("Personal Details"),
            profile::twoColGrid({ row("badge", "Name", displayName(t)),
                profile::fieldRow(
                    QStringLiteral("mail_outline"), QStringLiteral("Email"), QString(), memberEmailLink(t.user.email)),
                profile::fieldRow(
                    QStringLiteral("phone"), QStringLiteral("Contact"), QString(), memberPhoneLink(t.user.contact)),
                row("verified", "NDA Signed", t.user.ndaSigned ? QStringLiteral("Yes") : QStringLiteral("No")),
                row("handshake", "Partnership Agreement",
                    t.user.partnershipAgreement ? QStringLiteral("Yes") : QStringLiteral("No")),
                row("public", "Country", t.country) }),
            [page, record, edit] {
                if (!page || !edit)
                    return;
                // The page is checked again in the saved callback, as it may be closed while the
                // editor is open. A save leads to refresh, so the new values come from a fresh
                // load and not from the editor.
                edit(page, record, [page] {
                    if (page)
                        page->refresh();
                });
            }));
        auto* business = new QWidget;
        auto* bv = profile::column(business, 14);
        bv->addWidget(profile::twoColGrid({ row("business", "Business Name", t.businessName),
            row("home", "Address", t.address), row("location_city", "City", t.city), row("map", "State", t.state),
            row("public", "Country", t.country), row("pin", "Zip Code", t.zipCode) }));
        bv->addWidget(
            row("verified_user", "NDA Confirmed", t.ndaConfirmed ? QStringLiteral("Yes") : QStringLiteral("No")));
        v->addWidget(
            profile::overviewSection(QStringLiteral("business_center"), QStringLiteral("Business Details"), business));
        v->addStretch(1);
        return profile::profileScrollArea(content);
    }

    // Returns the cards without a scroll area of their own, so that arrange can move the whole
    // holder between the right column and the left one.
    QWidget* rightCards(const TeamDetails& t)
    {
        auto* holder = new QWidget;
        auto* v = profile::column(holder, 14);
        auto* info = new QWidget;
        info->setObjectName(QStringLiteral("recordInfoCard"));
        auto* iv = profile::column(info, 12);
        iv->addWidget(profile::sectionHeader(QStringLiteral("fingerprint"), QStringLiteral("Record Info")));
        const auto timeline = [](const QString& label, const QString& value) {
            auto* r = new QWidget;
            auto* h = box::row(r, QMargins(0, 0, 0, 0), 10);
            DtCardLook dot;
            dot.fill = QColor::fromRgba(tokens::kBrandBlue);
            // Half of the 8 pixel side, which turns the square card into a round dot.
            dot.radius = 4;
            auto* d = new DtPaintedCard(dot);
            d->setFixedSize(8, 8);
            h->addWidget(d, 0, Qt::AlignTop | Qt::AlignHCenter);
            auto* texts = new QWidget;
            auto* tv = profile::column(texts, 2);
            tv->addWidget(profile::label(label, 11, 500, tokens::kTextSecondarySlate));
            QLabel* valueLabel = profile::label(value, 13, 700);
            valueLabel->setObjectName(QStringLiteral("timelineValue"));
            tv->addWidget(valueLabel);
            h->addWidget(texts, 1);
            return r;
        };
        // The source chooses the labels, values and their order, so this card can differ by kind
        // of member without a change here.
        for (const auto& [label, value] : src.recordInfo(t))
            iv->addWidget(timeline(label, value));
        v->addWidget(profile::sidebarCard(info, 16));

        auto* breakdown = new QWidget;
        breakdown->setObjectName(QStringLiteral("statusBreakdownCard"));
        auto* bv = profile::column(breakdown, 10);
        bv->addWidget(profile::sectionHeader(QStringLiteral("pie_chart"), QStringLiteral("Status Breakdown")));
        if (t.statusCountEntries.isEmpty()) {
            bv->addWidget(
                profile::label(QStringLiteral("No breakdown available"), 12, 400, tokens::kTextSecondarySlate));
        } else {
            // Rows keep the order of the entries. Only the key is reworded for display; the count
            // is already text and is shown unchanged.
            for (const auto& [key, count] : t.statusCountEntries) {
                auto* r = new QWidget;
                r->setObjectName(QStringLiteral("statusRow"));
                auto* h = box::row(r, QMargins(0, 0, 0, 0), 8);
                h->addWidget(profile::statusChip(profile::humanize(key), tokens::kBrandBlue, QStringLiteral("flag")), 1,
                    Qt::AlignLeft);
                QLabel* c = profile::label(count, 13, 700);
                c->setObjectName(QStringLiteral("statusCount"));
                h->addWidget(c);
                bv->addWidget(r);
            }
        }
        v->addWidget(profile::sidebarCard(breakdown, 16));
        v->addStretch(1);
        return holder;
    }

    // The order has to follow the values of Tab, because the strip's index is cast to Tab and
    // back. The badge appears from 1 up: a count of 3 shows 3, while 0 and a missing count show
    // none.
    QList<DtTabItem> tabItems(const TeamDetails& t) const
    {
        const qint64 count = t.leadsCount.value_or(0);
        return { { QStringLiteral("Overview"), std::nullopt },
            { QStringLiteral("Assigned Leads"), count >= 1 ? std::optional<int>(int(count)) : std::nullopt } };
    }

    // Builds the active tab's body afresh from the record on show, so widget state inside a tab,
    // such as a scroll position, is lost on a switch. It does nothing before there is a holder and
    // a record.
    void showTab()
    {
        if (!tabHolder || !bodies.shown)
            return;
        if (tabBody) {
            tabHolder->layout()->removeWidget(tabBody);
            // Deletion waits for the event loop, so a handler inside the old body that may still
            // be running can return first.
            tabBody->deleteLater();
        }
        tabBody = tab == Tab::overview ? overviewBody(*bodies.shown) : member_leads::buildAssignedLeadsBody(src.leads);
        tabHolder->layout()->addWidget(tabBody);
    }

    // Switches the tab and, on the first visit to the leads, starts their load. A page whose leads
    // tab is never opened never asks for them.
    void selectTab(Tab next)
    {
        if (next == tab)
            return;
        // Stored before the strip is told: should the strip report the change back through its
        // callback, the check above ends that second call.
        tab = next;
        if (tabs)
            tabs->setSelectedIndex(int(tab));
        if (tab == Tab::assignedLeads && !leadsRequested && src.owner) {
            leadsRequested = true;
            lifetime.start(src.loadLeads());
        }
        showTab();
    }

    // Builds the three columns and points the shared widget pointers at them. The order matters at
    // the end: arrange needs the side cards, left column and right scroll area, and showTab needs
    // the tab holder.
    QWidget* buildContent(const TeamDetails& t)
    {
        auto* w = new QWidget(q);
        w->hide();
        w->setObjectName(part("ProfileColumns"));
        auto* h = box::row(w, QMargins(16, 16, 16, 16), 16);

        auto* left = new QWidget;
        auto* lv = profile::column(left, 14);
        lv->addWidget(profileCard(t));
        lv->addWidget(aboutCard(t));
        lv->addStretch(1);
        auto* leftScroll = profile::profileScrollArea(left, kMemberSideWidth);
        leftScroll->setObjectName(QStringLiteral("leftColumn"));
        h->addWidget(leftScroll);

        auto* middle = new DtPaintedCard(profile::cardLook(), w);
        middle->setObjectName(QStringLiteral("middleColumn"));
        auto* mv = box::column(middle, QMargins(1, 1, 1, 1), 0);
        DtCardLook bandLook;
        bandLook.fill = QColor::fromRgba(tokens::kSurfaceMuted);
        bandLook.radius = 10;
        auto* band = new DtPaintedCard(bandLook, middle);
        auto* bh = box::row(band, QMargins(12, 10, 12, 10));
        // Starts on the stored tab, so a refresh leaves the user on the tab they were reading.
        tabs = new DtTabStrip(tabItems(t), int(tab), [this](int i) { selectTab(Tab(i)); });
        bh->addWidget(tabs, 1);
        mv->addWidget(band);
        mv->addWidget(profile::rule(profile::kCardBorder));
        tabHolder = new QWidget(middle);
        box::column(tabHolder, QMargins(0, 0, 0, 0));
        mv->addWidget(tabHolder, 1);
        h->addWidget(middle, 1);

        // The record cards in a column of their own, or under the member's
        // own cards on a page too narrow for three columns.
        auto* rightHolder = new QWidget;
        auto* rv = profile::column(rightHolder, 0);
        sideCards = rightCards(t);
        rv->addWidget(sideCards);
        rv->addStretch(1);
        rightScroll = profile::profileScrollArea(rightHolder, kMemberSideWidth);
        rightScroll->setObjectName(QStringLiteral("rightColumn"));
        h->addWidget(rightScroll);
        // The inner column and not its scroll area, so folded cards scroll together with the
        // member's own.
        sideColumn = left;
        // New content starts unfolded whatever the old one was. Without the reset, arrange on a
        // narrow page would find the state unchanged and leave the new cards in the right column.
        folded.reset();
        arrange();
        showTab();
        return w;
    }

    // Moves the record cards when the page crosses the threshold. It is called after each build,
    // resize and show, and returns early while there is no content.
    void arrange()
    {
        if (!sideCards || !sideColumn || !rightScroll)
            return;
        // Until it is sized or shown, a widget reports Qt's default width, which is below the
        // threshold and would fold the cards for no reason. The later resize or show calls again.
        if (!q->testAttribute(Qt::WA_Resized) && !q->isVisible())
            return;
        // The threshold is 2 * 280 + 4 * 16 + 560 = 1184, so a page 1183 wide folds and one 1184
        // wide keeps three columns.
        const bool fold = q->width() < kMemberThreeColumnWidth;
        // An unset value equals neither result, so the first call after a build goes on. Resizes
        // on the same side of the threshold stop here.
        if (folded == fold)
            return;
        folded = fold;
        profile::foldRightCards(sideCards, sideColumn, rightScroll, fold);
    }
};

MemberProfilePage::MemberProfilePage(Source source, qint64 recordId, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    Q_ASSERT(source.owner);
    // Read before the source is moved from further down.
    setObjectName(source.pageName);
    d->recordId = recordId;
    d->src = std::move(source);
    // The stack, the id and the source have to be in place before ask, which builds the first body
    // straight away.
    d->bodies.stack = new QStackedLayout(this);
    if (d->src.owner)
        d->src.watch(d->lifetime, [this] { d->rebuild(); });
    d->ask();
}

// Defined here because the unique_ptr needs the complete Private type to delete it.
MemberProfilePage::~MemberProfilePage() = default;

qint64 MemberProfilePage::recordId() const
{
    return d->recordId;
}

MemberProfilePage::Tab MemberProfilePage::activeTab() const
{
    return d->tab;
}

QString MemberProfilePage::bodyState() const
{
    return d->bodies.state();
}

// Null until a record's content has been built for the first time. A rebuild of the content makes
// a new strip, so callers should not keep the pointer.
DtTabStrip* MemberProfilePage::tabStrip() const
{
    return d->tabs;
}

// Loads the record again; the chosen tab stays and the leads are not requested anew.
void MemberProfilePage::refresh()
{
    d->ask();
}

// The full name when it is filled, else first and last name. The result is empty when all are
// blank, and callers add the dash where they want one.
QString MemberProfilePage::displayName(const TeamDetails& details)
{
    const QString name = details.user.name.trimmed();
    if (!name.isEmpty())
        return name;
    return QString(details.user.firstName + u' ' + details.user.lastName).trimmed();
}

// The same name gives the same colour wherever this is called. The index is used unchecked, so it
// has to stay below the palette's size.
QColor MemberProfilePage::avatarColor(const QString& name)
{
    return QColor::fromRgba(kMemberAvatarPalette[std::size_t(colour_hash::paletteIndex(name, 6))]);
}

// An empty text stays empty and one that is not an ISO date comes back unchanged, so the user
// still sees what the record holds. The C locale keeps month names in English whatever the system
// language.
QString MemberProfilePage::overviewDate(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        return text;
    return QLocale::c().toString(app_clock::local(at), QStringLiteral("MMM d, yyyy, HH:mm"));
}

void MemberProfilePage::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kShellBackground));
}

void MemberProfilePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->arrange();
}

void MemberProfilePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Catches up on content built while the page was hidden and unsized, when arrange had returned
    // early.
    d->arrange();
    // Shown again while another profile holds the controller: ask again.
    if (!d->ownRecord() && !d->asking)
        d->ask();
}
