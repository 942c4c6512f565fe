/*
 * Builds the lead details page and the AI journey sheet. The page shows a spinner until the
 * controller has a lead, then one scroll of cards, an action grid and two buttons, all made anew
 * in rebuild() when the lead changes. A change of the busy flag refreshes just the two buttons, so
 * the scroll position is not lost. User actions go back through the controller, which is checked
 * for null at the time of the tap. The journey sheet needs no controller: it is built from the
 * lead it is given.
 */
#include "pages/linkedin/compact/linkedin_leads/linkedin_lead_details/linkedin_lead_details_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/common_network_avatar_widget/common_network_avatar_widget.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/screen_body/screen_body.h"
#include "common_widgets/scroll_bars/scroll_column.h"
#include "common_widgets/styled_button/styled_button.h"
#include "common_widgets/tap_row/tap_row.h"
#include "controller/contact_detail_controller.h"
#include "controller/linkedin/linkedin_lead_details_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/linkedin/linkedin_lead_detail_styles.h"
#include "pages/linkedin/helper/linkedin_column_card.h"
#include "pages/linkedin/helper/linkedin_lead_tiles.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/linkedin/compact/linkedin_leads/linkedin_lead_details/live_worker_monitor_sheet.h"
#include "pages/linkedin/tabs/linkedin_lead_dialogs.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"
#include "utils/plain_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One place for the cards' measures. The profile and info cards use it directly and the titled
// cards through section(), so a change here moves them together.
LinkedinColumnCard* leadDetailCard(QWidget* parent)
{
    return new LinkedinColumnCard(12, QMargins(14, 14, 14, 14), 12, parent);
}

// A rounded pill in `fill` holding an optional icon and a label.
class LeadDetailPill : public QWidget {
public:
    // An empty icon name adds no icon at all, so the label sits alone between the margins. The ink
    // colours the icon and the label; the fill is kept for paintEvent().
    LeadDetailPill(const QString& icon, const QString& text, QColor ink, QColor fill, QWidget* parent)
        : QWidget(parent)
        , m_fill(std::move(fill))
    {
        auto* row = box::row(this, QMargins(8, 3, 8, 3), 4);
        if (!icon.isEmpty())
            row->addWidget(new MaterialIcon(icon, 13, ink, this));
        auto* label = new QLabel(text, this);
        // A QLabel guesses by default whether its text is rich text; with plain text, a label
        // holding tags is shown letter for letter.
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("leadDetailPillText"));
        dt::setLabelStyle(label, 11, 600, ink);
        row->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        // Half the height as the radius makes both ends half circles: a pill 22 high gets a radius
        // of 11. It is worked out at each paint, so it follows the widget's size.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    QColor m_fill;
};

QLabel* leadDetailText(const QString& text, double px, int weight, tokens::Colour colour, QWidget* parent)
{
    return dt::label(text, px, weight, colour, parent);
}

// Puts the label at the left and the badge at the right edge, as the label takes the spare width.
// The badge may have been created under another parent; adding it to the row's layout moves it
// under the row.
QWidget* leadDetailInfoRow(const QString& label, QWidget* badge, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = box::row(row, QMargins(0, 0, 0, 0));
    line->addWidget(leadDetailText(label, 13, 500, tokens::kSecondaryGrey, row), 1);
    line->addWidget(badge);
    return row;
}

// The same shape as the info row with an icon in front. The value can be a plain label or a whole
// widget, as the agent and automation rows use it.
QWidget* leadDetailActivityRow(const QString& icon, const QString& label, QWidget* value, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = box::row(row, QMargins(0, 0, 0, 0), 8);
    line->addWidget(new MaterialIcon(icon, 16, tokens::color(tokens::kSecondaryGrey), row));
    line->addWidget(leadDetailText(label, 13, 400, tokens::kSecondaryGrey, row), 1);
    line->addWidget(value);
    return row;
}

QLabel* leadDetailClampedText(const QString& text, QWidget* parent)
{
    QLabel* l = leadDetailText(text, 13, 400, tokens::kTextBody, parent);
    l->setWordWrap(true);
    // At most three lines; the rest is cut.
    const QFontMetrics fm(l->font());
    // With a line spacing of 18 the limit is 56. It is a maximum and not a fixed height, so a text
    // of one line takes no more room than it needs.
    l->setMaximumHeight(fm.lineSpacing() * 3 + 2);
    // The tool tip holds the whole text, so what the height limit hides can still be read.
    l->setToolTip(plainToolTip(text));
    return l;
}

// A tile of the action grid: an icon and its label in the tile's colour.
class LeadDetailActionTile : public TapRow {
public:
    // Lays out the icon and the label between two stretches, which centres them as a pair. The tap
    // itself is handled by TapRow, the base class.
    LeadDetailActionTile(
        const QString& icon, const QString& label, QColor colour, std::function<void()> onTap, QWidget* parent)
        : TapRow(std::move(onTap), parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(48);
        auto* row = box::row(this, QMargins(12, 0, 12, 0), 8);
        row->addStretch(1);
        row->addWidget(new MaterialIcon(icon, 18, colour, this));
        auto* text = new QLabel(label, this);
        text->setTextFormat(Qt::PlainText);
        dt::setLabelStyle(text, 13, 600, colour);
        row->addWidget(text);
        row->addStretch(1);
        // Mouse events have to reach the tile and not the icon or label on top of it. The loop
        // runs last because it covers just the children that exist by now; a child added later
        // would need the attribute set too.
        for (QWidget* child : findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        dt::paintBox(p, QRectF(rect()), 8, Qt::white, tokens::color(tokens::kBorderGrey));
    }
};

// The looks of the two buttons at the page's end: Pause is plain, Resume is primary and Delete is
// destructive.
enum class LeadDetailButtonLook { plain, primary, destructive };

// A full-width bordered button with its icon and label (radius 4).
QPushButton* leadDetailActionButton(
    const QString& icon, const QString& label, LeadDetailButtonLook look, QWidget* parent)
{
    // The button has no text of its own; the icon and label are child widgets in a layout. That is
    // why their mouse events are turned off and the accessible name is set by hand below.
    auto* b = new QPushButton(parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(46);
    auto* row = box::row(b, QMargins(12, 0, 12, 0), 8);
    row->addStretch(1);
    // These three values are the plain look; the branches below replace them for the other two.
    QColor ink = tokens::color(tokens::kTextOnSurface);
    QString fill = QStringLiteral("white");
    QString border = tokens::css(tokens::kBorderGrey);
    if (look == LeadDetailButtonLook::destructive) {
        ink = tokens::color(tokens::kDestructiveRed);
        // The name has to be written with its alpha. The default form of QColor::name() leaves it
        // out, and the faint tint would become solid red.
        fill = dt::withAlpha(tokens::kDestructiveRed, 0.05).name(QColor::HexArgb);
        border = dt::withAlpha(tokens::kDestructiveRed, 0.5).name(QColor::HexArgb);
    } else if (look == LeadDetailButtonLook::primary) {
        ink = Qt::white;
        fill = tokens::css(tokens::kBrandBlue);
        // The border takes the fill's colour, so it does not show but still keeps the button's
        // size equal to the others.
        border = fill;
    }
    auto* glyph = new MaterialIcon(icon, 18, ink, b);
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(glyph);
    auto* text = new QLabel(label, b);
    text->setTextFormat(Qt::PlainText);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    dt::setLabelStyle(text, 14, 600, ink);
    row->addWidget(text);
    row->addStretch(1);
    b->setAccessibleName(label);
    b->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid %1;border-radius:4px;background:%2;}").arg(border, fill));
    return b;
}

} // namespace

// Holds the page's state and builds its parts. rebuild() replaces the whole body, fillButtons()
// just the content of the button holder, and openMenu() hangs the extra actions under the bar's
// button.
struct LinkedinLeadDetailsScreen::Private {
    explicit Private(LinkedinLeadDetailsScreen* owner)
        : q(owner)
        , lifetime(owner)
    {
    }
    LinkedinLeadDetailsScreen* q;
    // Not owned here, and null once the controller is destroyed. The handlers below keep their own
    // guarded copies for the same reason.
    QPointer<LinkedinLeadDetailsController> c;
    ScreenBody screen;
    // The holder of the two buttons in the body now shown, or null while the spinner is up. It is
    // created again with each body, so it must not be kept across a rebuild.
    QWidget* buttons = nullptr;
    // The layout of the holder above. It is not reset with it, so use it just after checking that
    // the holder is set.
    QVBoxLayout* buttonColumn = nullptr;
    // Lives in the bar, outside the rebuilt body. The constructor sets it once, and openMenu()
    // uses it as the menu's anchor.
    QToolButton* more = nullptr;
    core::Lifetime lifetime;

    // Chooses between the spinner and the content. A missing controller and a missing lead are
    // treated alike.
    void rebuild()
    {
        // The old holder goes with the old body. Clearing the pointer first makes fillButtons()
        // return early if the busy flag changes while the spinner is up; content() sets it again
        // when there is a lead.
        buttons = nullptr;
        screen.show(c && c->lead.peek() ? content(*c->lead.peek())
                                        : linkedin_tiles::centredSpinner(QStringLiteral("leadDetailSpinner")));
    }

    // Builds the scroll with its parts from top to bottom. It runs just when the controller and
    // its lead are set, so the cards may use the controller unchecked. The lead is a reference
    // into the controller and is read during the build alone; the tap handlers copy what they need
    // or ask for the lead again.
    QWidget* content(const LinkedinLeadModel& lead)
    {
        const auto [scroll, inner, col] = thinScrollColumn(QStringLiteral("leadDetailScroll"),
            QStringLiteral("leadDetailInner"), tokens::css(tokens::kScreenGrey), QMargins(16, 16, 16, 16), 12);
        col->addWidget(profileCard(lead, inner));
        col->addWidget(infoCard(lead, inner));
        col->addWidget(activityCard(inner));
        col->addWidget(automationCard(inner));
        col->addWidget(contentCard(lead, inner));
        col->addWidget(actionGrid(lead, inner));
        buttons = new QWidget(inner);
        buttons->setObjectName(QStringLiteral("leadDetailButtons"));
        buttonColumn = box::column(buttons, QMargins(0, 4, 0, 0), 10);
        // The holder and its layout have to exist by now, because fillButtons() works on the two
        // fields and does nothing without a holder.
        fillButtons();
        col->addWidget(buttons);
        col->addStretch(1);
        scroll->setWidget(inner);
        return scroll;
    }

    // Builds the top card: the person, then the company and title, then the score. Parts without
    // data are left out, except the name, which falls back to a dash.
    QWidget* profileCard(const LinkedinLeadModel& lead, QWidget* parent)
    {
        auto* card = leadDetailCard(parent);
        card->setObjectName(QStringLiteral("leadDetailProfile"));
        const std::optional<qint64> contact = lead.crmRecordId;
        // With a CRM record, a tap on the person opens the contact page. Without one the row gets
        // an empty handler, and the arrow further down is left out too. The id is copied into the
        // handler, so it does not depend on the lead staying alive.
        auto* top = new TapRow(contact ? std::function<void()>([id = *contact] {
            ContactDetailController* detail = core::findOrPut<ContactDetailController>();
            // The id is set on the contact controller before the route opens, so it is in place by
            // the time the page is shown. The route's arguments carry it as well.
            detail->contactId = id;
            core::Navigator::instance().to(QStringLiteral("/contact-profile"),
                QVariantMap { { QStringLiteral("id"), id }, { QStringLiteral("isFromMaster"), false } });
        })
                                       : std::function<void()>(),
            card);
        top->setObjectName(QStringLiteral("leadDetailPerson"));
        auto* row = box::row(top, QMargins(0, 0, 0, 0), 10);
        row->addWidget(linkedin_tiles::leadAvatar(lead, 22, true, top));
        auto* names = new QVBoxLayout;
        names->setSpacing(2);
        QLabel* name
            = leadDetailText(lead.fullName.value_or(QStringLiteral("-")), 16, 600, tokens::kTextOnSurface, top);
        name->setObjectName(QStringLiteral("leadDetailName"));
        profile::elide(name);
        names->addWidget(name);
        // The location from the raw data is used when it is set, even if it is empty; otherwise
        // the lead's own one. If the outcome is empty, no line is added under the name.
        const QString location
            = lead.rawUnipileData.location ? *lead.rawUnipileData.location : lead.location.value_or(QString());
        if (!location.isEmpty()) {
            QLabel* where = leadDetailText(location, 12, 400, tokens::kSecondaryGrey, top);
            where->setObjectName(QStringLiteral("leadDetailLocation"));
            profile::elide(where);
            names->addWidget(where);
        }
        row->addLayout(names, 1);
        if (contact) {
            auto* arrow
                = new MaterialIcon(QStringLiteral("arrow_forward_ios"), 16, tokens::color(tokens::kSecondaryGrey), top);
            arrow->setObjectName(QStringLiteral("leadDetailContactArrow"));
            row->addWidget(arrow);
        }
        // Lets a tap anywhere on the name, avatar or arrow count as a tap on the row. It has to
        // come after the last child is added.
        for (QWidget* child : top->findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        card->column->addWidget(top);
        card->column->addWidget(dt::horizontalDivider(card));
        const QString company = lead.company.value_or(QString());
        const QString title = lead.title.value_or(QString());
        // The block appears when at least one of the two is filled, and each line is added by
        // itself. A lead with just a title gets the logo square and one line.
        if (!company.isEmpty() || !title.isEmpty()) {
            auto* line = new QHBoxLayout;
            line->setSpacing(10);
            // Stays unset unless both the company record and its logo address exist; the avatar
            // widget is then given no address.
            std::optional<QString> logo;
            if (lead.rawUnipileData.company && lead.rawUnipileData.company->logoUrl)
                logo = lead.rawUnipileData.company->logoUrl;
            line->addWidget(
                new CommonNetworkAvatarWidget(logo, QStringLiteral("business"), 32, 6, BoxFit::cover, card));
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            if (!company.isEmpty()) {
                QLabel* l = leadDetailText(company, 13, 600, tokens::kTextOnSurface, card);
                profile::elide(l);
                texts->addWidget(l);
            }
            if (!title.isEmpty()) {
                QLabel* l = leadDetailText(title, 12, 400, tokens::kSecondaryGrey, card);
                profile::elide(l);
                texts->addWidget(l);
            }
            line->addLayout(texts, 1);
            card->column->addLayout(line);
        }
        auto* last = new QHBoxLayout;
        // A score of 0 counts as no score, so neither a missing nor a zero value gets a chip.
        if (lead.hotLeadScore && *lead.hotLeadScore != 0)
            last->addWidget(new LeadScoreChip(*lead.hotLeadScore, card));
        last->addStretch(1);
        last->addWidget(new LeadDetailPill(QString(), QStringLiteral("Build Search"),
            tokens::color(tokens::kSecondaryGrey), tokens::color(tokens::kTrackGrey), card));
        card->column->addLayout(last);
        return card;
    }

    // Shows two badges. The stage is worked out from the whole lead, the status from its SDR
    // status alone, so the two need not move together.
    QWidget* infoCard(const LinkedinLeadModel& lead, QWidget* parent)
    {
        auto* card = leadDetailCard(parent);
        card->setObjectName(QStringLiteral("leadDetailInfo"));
        const LeadDetailStage stage = leadDetailStage(lead);
        // A copy, because the full colour is still needed for the badge's icon and text; the copy
        // becomes the same colour at 5 percent for the fill.
        QColor tint = stage.color;
        tint.setAlphaF(0.05f);
        auto* stageBadge = new LeadDetailPill(stage.icon, stage.label, stage.color, tint, card);
        stageBadge->setObjectName(QStringLiteral("leadDetailStage"));
        card->column->addWidget(leadDetailInfoRow(QStringLiteral("Current Stage"), stageBadge, card));
        card->column->addWidget(dt::horizontalDivider(card));
        const LeadDetailStatus status = leadDetailStatus(lead.sdrStatus);
        auto* statusBadge = new LeadDetailPill(QString(), status.label, status.text, status.background, card);
        statusBadge->setObjectName(QStringLiteral("leadDetailStatus"));
        card->column->addWidget(leadDetailInfoRow(QStringLiteral("SDR Status"), statusBadge, card));
        return card;
    }

    // A card that starts with its title. It returns the card type and not a plain QWidget, so that
    // the callers can go on adding to its column.
    LinkedinColumnCard* section(const QString& title, QWidget* parent)
    {
        auto* card = leadDetailCard(parent);
        card->column->addWidget(leadDetailText(title, 14, 600, tokens::kTextOnSurface, card));
        return card;
    }

    // Takes no lead: the three texts come ready from the controller, which formats them from its
    // own state.
    QWidget* activityCard(QWidget* parent)
    {
        LinkedinColumnCard* card = section(QStringLiteral("Activity & Timing"), parent);
        card->setObjectName(QStringLiteral("leadDetailActivity"));
        // Makes a value label under the card; the activity row then takes it over as its own
        // child.
        const auto value = [card](const QString& text, const char* name) {
            QLabel* l = leadDetailText(text, 13, 600, tokens::kTextOnSurface, card);
            l->setObjectName(QString::fromLatin1(name));
            return l;
        };
        card->column->addWidget(leadDetailActivityRow(QStringLiteral("history"), QStringLiteral("Last contacted"),
            value(c->relativeLastContacted(), "leadDetailLastContacted"), card));
        card->column->addWidget(leadDetailActivityRow(QStringLiteral("event"), QStringLiteral("Follow-up at"),
            value(c->formattedFollowUp(), "leadDetailFollowUp"), card));
        card->column->addWidget(leadDetailActivityRow(QStringLiteral("person_add"), QStringLiteral("Added on"),
            value(c->formattedAddedOn(), "leadDetailAddedOn"), card));
        return card;
    }

    // Shows the agent and whether the automation runs. Both are read once while the card is built,
    // so they change on screen just when the body is drawn again.
    QWidget* automationCard(QWidget* parent)
    {
        LinkedinColumnCard* card = section(QStringLiteral("Automation Context"), parent);
        card->setObjectName(QStringLiteral("leadDetailAutomation"));
        auto* agentBox = new QWidget(card);
        auto* agentRow = box::row(agentBox, QMargins(0, 0, 0, 0), 6);
        // The controller may know no agent for the lead. The dash then takes the name's place
        // under the same object name, so a lookup finds a label in both cases.
        if (const std::optional<LinkedinAccountModel> agent = c->agent()) {
            CircularCommonWidget::Options avatar;
            avatar.radius = 10;
            avatar.name = agent->agentName;
            avatar.profilePictureUrl = agent->agentAvatarUrl;
            agentRow->addWidget(new CircularCommonWidget(avatar, agentBox));
            QLabel* name = leadDetailText(agent->agentName, 13, 600, tokens::kTextOnSurface, agentBox);
            name->setObjectName(QStringLiteral("leadDetailAgent"));
            agentRow->addWidget(name);
        } else {
            QLabel* none = leadDetailText(QStringLiteral("-"), 13, 600, tokens::kTextOnSurface, agentBox);
            none->setObjectName(QStringLiteral("leadDetailAgent"));
            agentRow->addWidget(none);
        }
        card->column->addWidget(
            leadDetailActivityRow(QStringLiteral("smart_toy"), QStringLiteral("Agent"), agentBox, card));
        // The one flag decides the icon, the colour and the word, which keeps the three in step.
        // fillButtons() asks for it separately, as it also runs on its own.
        const bool running = c->isRunning();
        const QColor ink = running ? lead_detail_colours::running() : tokens::color(tokens::kSecondaryGrey);
        auto* state = new QWidget(card);
        auto* stateRow = box::row(state, QMargins(0, 0, 0, 0), 4);
        stateRow->addWidget(new MaterialIcon(
            running ? QStringLiteral("check_circle") : QStringLiteral("pause_circle"), 16, ink, state));
        auto* label = new QLabel(running ? QStringLiteral("Running") : QStringLiteral("Paused"), state);
        label->setObjectName(QStringLiteral("leadDetailRunning"));
        dt::setLabelStyle(label, 13, 600, ink);
        stateRow->addWidget(label);
        card->column->addWidget(
            leadDetailActivityRow(QStringLiteral("autorenew"), QStringLiteral("Automation"), state, card));
        return card;
    }

    // Shows the latest post and the latest comment, each shortened to a few lines, or a grey line
    // in its place when there is nothing to show.
    QWidget* contentCard(const LinkedinLeadModel& lead, QWidget* parent)
    {
        LinkedinColumnCard* card = section(QStringLiteral("Content & Interaction"), parent);
        card->setObjectName(QStringLiteral("leadDetailContent"));
        card->column->addWidget(leadDetailText(QStringLiteral("Latest Post"), 13, 600, tokens::kTextOnSurface, card));
        const QString post = lead.latestPost.value_or(QString());
        // A missing post and an empty one are treated alike, and neither gets the "View more"
        // button.
        if (!post.isEmpty()) {
            QLabel* text = leadDetailClampedText(post, card);
            text->setObjectName(QStringLiteral("leadDetailPost"));
            card->column->addWidget(text);
            auto* more = styledButton(QStringLiteral("View more"), QStringLiteral("leadDetailViewMore"),
                QStringLiteral("QPushButton{border:none;background:transparent;color:%1;text-align:left;}")
                    .arg(tokens::css(tokens::kBrandBlue)),
                card);
            more->setFont(dt::font(13, 600));
            QPointer<LinkedinLeadDetailsController> guard(c);
            // The button does not unfold the text here; it asks the controller to open the
            // LinkedIn profile. The card is the connection's context, so the handler ends with the
            // card.
            QObject::connect(more, &QPushButton::clicked, card, [guard] {
                if (guard)
                    guard->launchLinkedinProfile();
            });
            card->column->addWidget(more, 0, Qt::AlignLeft);
        } else {
            card->column->addWidget(
                leadDetailText(QStringLiteral("No post available"), 13, 400, tokens::kSecondaryGrey, card));
        }
        card->column->addWidget(dt::horizontalDivider(card));
        auto* head = new QHBoxLayout;
        head->addWidget(leadDetailText(QStringLiteral("Comment"), 13, 600, tokens::kTextOnSurface, card), 1);
        // The pill follows this flag alone, while the text further down needs the flag and a
        // non-empty comment. A posted comment without text therefore shows "Posted" above "No
        // comment available", and a text that is not yet posted stays hidden.
        const bool posted = lead.latestCommentPosted;
        auto* pill = new LeadDetailPill(QString(), posted ? QStringLiteral("Posted") : QStringLiteral("No Post"),
            posted ? lead_detail_colours::postedText() : tokens::color(tokens::kSecondaryGrey),
            posted ? lead_detail_colours::postedFill() : dt::withAlpha(tokens::kSecondaryGrey, 0.15), card);
        pill->setObjectName(QStringLiteral("leadDetailCommentPill"));
        head->addWidget(pill);
        card->column->addLayout(head);
        const QString comment = lead.latestComment.value_or(QString());
        if (posted && !comment.isEmpty()) {
            QLabel* text = leadDetailClampedText(comment, card);
            text->setObjectName(QStringLiteral("leadDetailComment"));
            card->column->addWidget(text);
        } else {
            card->column->addWidget(
                leadDetailText(QStringLiteral("No comment available"), 13, 400, tokens::kSecondaryGrey, card));
        }
        return card;
    }

    // Lays the action tiles out in two columns, in the order of the table below.
    QWidget* actionGrid(const LinkedinLeadModel& lead, QWidget* parent)
    {
        auto* grid = new QWidget(parent);
        grid->setObjectName(QStringLiteral("leadDetailActions"));
        auto* cells = new QGridLayout(grid);
        cells->setContentsMargins(0, 0, 0, 0);
        cells->setSpacing(10);
        QPointer<LinkedinLeadDetailsController> guard(c);
        // Wraps an action so that it looks up the lead at the moment of the tap and not when the
        // grid was built. If the controller or its lead is gone by then, the tap does nothing. The
        // inner function keeps its own copies of the guard and the action, since the wrapper's
        // argument ends with the call.
        const auto withLead = [guard](std::function<void(const LinkedinLeadModel&)> fn) {
            return [guard, fn] {
                if (guard && guard->lead.peek())
                    fn(*guard->lead.peek());
            };
        };
        // One entry of the grid. The icon and label are plain literals and are turned into
        // QStrings when the tile is made.
        struct Tile {
            const char* icon;
            const char* label;
            QColor colour;
            std::function<void()> tap;
        };
        const Tile tiles[] = {
            { "chat", "Chat", tokens::color(tokens::kBrandBlue), withLead([](const LinkedinLeadModel& l) {
                 // The variant holds a copy of the lead, so the chat route gets its own record and
                 // does not lean on this page's controller.
                 core::Navigator::instance().to(QStringLiteral("/linkedin-lead-chat"), QVariant::fromValue(l));
             }) },
            { "repeat", "Repeat", lead_detail_colours::repeat(), [] {} },
            { "account_tree", "AI Journey", tokens::color(tokens::kWarningOrange),
                withLead([](const LinkedinLeadModel& l) { AiJourneyBottomSheet::show(l); }) },
            { "bolt", "Live Monitor", lead_detail_colours::liveMonitor(),
                withLead([](const LinkedinLeadModel& l) { LiveWorkerMonitorBottomSheet::show(l); }) },
        };
        Q_UNUSED(lead);
        int i = 0;
        for (const Tile& t : tiles) {
            auto* tile = new LeadDetailActionTile(
                QString::fromLatin1(t.icon), QString::fromLatin1(t.label), t.colour, t.tap, grid);
            tile->setObjectName(QStringLiteral("leadDetailTile:") + QString::fromLatin1(t.label));
            // Fills the grid row by row: entries 0 and 1 go to the first row, and entry 3 lands at
            // row 1, column 1.
            cells->addWidget(tile, i / 2, i % 2);
            ++i;
        }
        return grid;
    }

    // Empties the holder and makes both buttons again. content() calls it for a new body, and each
    // change of the busy flag calls it for the body that is up, so that the first button's caption
    // follows the running state.
    void fillButtons()
    {
        if (!buttons || !c)
            return;
        // takeAt() hands the layout item over to the caller, so it is deleted here. The widget
        // gets deleteLater() because this can run inside a click on one of these buttons, when the
        // action sets the busy flag; deleting the sender at once would pull it away under its own
        // signal.
        while (QLayoutItem* item = buttonColumn->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        const bool running = c->isRunning();
        QPointer<LinkedinLeadDetailsController> guard(c);
        // A running automation offers a plain Pause; a paused one offers Resume in the primary
        // look.
        auto* pause = leadDetailActionButton(running ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
            running ? QStringLiteral("Pause Automation") : QStringLiteral("Resume Automation"),
            running ? LeadDetailButtonLook::plain : LeadDetailButtonLook::primary, buttons);
        pause->setObjectName(QStringLiteral("leadDetailPause"));
        QObject::connect(pause, &QPushButton::clicked, buttons, [guard] {
            // While an action is under way, further taps are dropped without a message.
            if (!guard || guard->isBusy.peek())
                return;
            // The state is asked for before togglePause() starts, so the message names the step
            // that is about to begin: a running automation gives "Pausing automation...". Asked
            // afterwards, it could already be turned round.
            customSnackBar(
                guard->isRunning() ? QStringLiteral("Pausing automation...") : QStringLiteral("Resuming automation..."),
                ToastType::success);
            QCoro::connect(guard->togglePause(), guard.data(), [] {});
        });
        buttonColumn->addWidget(pause);
        auto* remove = leadDetailActionButton(
            QStringLiteral("delete"), QStringLiteral("Delete Lead"), LeadDetailButtonLook::destructive, buttons);
        remove->setObjectName(QStringLiteral("leadDetailDelete"));
        // Follows the same pattern as the pause button: the busy check comes first, then the
        // message, then the controller's action. The empty callback means the page does nothing of
        // its own when the action ends.
        QObject::connect(remove, &QPushButton::clicked, buttons, [guard] {
            if (!guard || guard->isBusy.peek())
                return;
            customSnackBar(QStringLiteral("Deleting lead..."), ToastType::warning);
            QCoro::connect(guard->deleteLead(), guard.data(), [] {});
        });
        buttonColumn->addWidget(remove);
    }

    // Opens the menu with the two scheduling actions under the bar's button. It is built at each
    // click, with the controller guarded because the menu may outlive it.
    void openMenu()
    {
        QPointer<LinkedinLeadDetailsController> guard(c);
        QList<DtMenuItem> items;
        DtMenuItem warm;
        warm.text = QStringLiteral("Warm up (comment on post)");
        // The value is what picked() reports, so it has to match the comparison in the handler
        // below; the text can be changed freely.
        warm.value = QStringLiteral("warmup");
        warm.height = 48;
        items << warm;
        DtMenuItem invite;
        invite.text = QStringLiteral("Send connection invite");
        invite.value = QStringLiteral("invite");
        invite.height = 48;
        items << invite;
        DtMenuOptions o;
        // Places the menu below the button with a gap of 4: a button 36 high gives an offset of
        // 40.
        o.offsetY = more->height() + 4;
        o.minWidth = 220;
        DtMenu* menu = DtMenu::open(more, items, o);
        // Opening can give no menu, and then there is nothing to name or connect.
        if (!menu)
            return;
        menu->setObjectName(QStringLiteral("leadDetailMenu"));
        QObject::connect(menu, &DtMenu::picked, q, [guard](const QVariant& value) {
            if (!guard)
                return;
            // A value that matches neither word does nothing, so a new menu item also needs its
            // own branch here.
            if (value.toString() == u"warmup")
                QCoro::connect(guard->scheduleComment(), guard.data(), [] {});
            else if (value.toString() == u"invite")
                QCoro::connect(guard->scheduleInvite(), guard.data(), [] {});
        });
    }
};

// Builds the bar and hands the rest of the page to the screen body, which calls rebuild() when it
// is to be drawn. The subscriptions come after attach(), because a queued redraw needs the body in
// place.
LinkedinLeadDetailsScreen::LinkedinLeadDetailsScreen(LinkedinLeadDetailsController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    d->c = controller;
    QVBoxLayout* column = compact_screen::screenColumn(
        this, QStringLiteral("linkedinLeadDetailsScreen"), tokens::color(tokens::kScreenGrey));
    d->more = compact_screen::glyphButton(QStringLiteral("more_vert"), 22, 36,
        compact_screen::flatGlyph(tokens::kTextOnSurface), QStringLiteral("leadDetailMore"), QStringLiteral("More"));
    connect(d->more, &QToolButton::clicked, this, [this] { d->openMenu(); });
    column->addWidget(compact_screen::backBar(QStringLiteral("Lead Details"), this, { d->more }));
    d->screen.attach(this, column, [this](bool) { d->rebuild(); });
    if (controller) {
        // A new lead asks for a redraw of the whole body through the queue, whereas the busy flag
        // goes straight to the buttons.
        controller->lead.changes(d->lifetime, [this](const auto&) { d->screen.queue(false); });
        controller->isBusy.changes(d->lifetime, [this](const auto&) { d->fillButtons(); });
    }
    // Draws the first body without waiting for a change. With a null controller this is the
    // spinner, and it stays, since nothing was subscribed.
    d->rebuild();
}

// Defined here, after Private, because the owning pointer needs the complete struct to delete it.
LinkedinLeadDetailsScreen::~LinkedinLeadDetailsScreen() = default;

// Builds the sheet's content from the lead alone and opens it. The content is a snapshot: later
// changes of the lead do not reach a sheet that is already open.
void AiJourneyBottomSheet::show(const LinkedinLeadModel& lead)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("aiJourneySheet"));
    auto* column = box::column(content, QMargins(16, 12, 16, 24), 12);
    // A missing name becomes an empty string here, and an empty string is passed to the header as
    // no value at all.
    const QString name = lead.fullName.value_or(QString());
    linkedin_tiles::addSheetHeader(column, lead, false, QStringLiteral("AI Journey"),
        name.isEmpty() ? std::nullopt : std::optional(name), QStringLiteral("aiJourneyClose"), content);
    // The journey so far, oldest step first.
    for (const linkedin_lead_dialogs::TimelineEvent& e : linkedin_lead_dialogs::journeyTimeline(lead)) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        // The event's colour is a packed value with alpha. fromRgba() keeps the alpha, while the
        // QColor constructor for such a value would ignore it.
        row->addWidget(new MaterialIcon(e.icon, 18, QColor::fromRgba(e.color), content), 0, Qt::AlignTop);
        QString plain;
        // The event's text comes in runs with a bold flag each. Just the words are joined and the
        // flag is dropped: the runs "Sent " and "invite" become "Sent invite" in one weight.
        for (const auto& [text, bold] : linkedin_lead_dialogs::boldRuns(e.text))
            plain += text;
        QLabel* l = dt::label(plain, 13, 400, tokens::kTextBody, content);
        l->setObjectName(QStringLiteral("aiJourneyEvent"));
        l->setWordWrap(true);
        row->addWidget(l, 1);
        column->addLayout(row);
    }
    column->addStretch(1);
    // The sheet takes 70 percent of the host's height, but at least 320 and never more than the
    // host has. A host of 800 gives 560, one of 400 gives 320 and one of 300 gives 300. Without a
    // host the height keeps its default.
    BottomSheetOptions options;
    options.topRadius = 24;
    if (OverlayHost* host = OverlayHost::instance())
        options.height = std::min(host->height(), std::max(320, int(host->height() * 0.7)));
    // The content was made without a parent and is handed over to the sheet frame here.
    BottomSheetFrame::open(content, options);
}

// Registers the page's controller type with the locator. The screen takes its controller as a
// constructor argument and does not look it up itself.
void LinkedinLeadDetailsBinding::dependencies()
{
    core::ServiceLocator::instance().lazyPut<LinkedinLeadDetailsController>();
}
