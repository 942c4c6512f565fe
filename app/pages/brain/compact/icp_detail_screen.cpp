/*
 * Shows one ICP either as a read-only page or as an edit form, and replaces the whole body when
 * the controller's isEditing changes. Buttons call the controller and do not touch the layout; the
 * change comes back through its observable values, which trigger a rebuild of the body or a refill
 * of the member rows. Subscriptions made for a body hang on m_bodyLifetime, which is renewed with
 * each rebuild, while the one on isEditing lasts as long as the screen. Draft text lives in the
 * controller's text controllers and in each MemberEditState, so widgets can be thrown away and
 * rebuilt without losing it.
 */
#include "pages/brain/compact/icp_detail_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/brain/brain_controller.h"
#include "controller/brain/icp_detail_controller.h"
#include "pages/brain/compact/brain_screen.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace icp_compact {

// Returns just the box, with the heading as the first entry of its column. Callers fetch the
// column again by casting layout() to QVBoxLayout without a check, so the box must keep a vertical
// layout.
QWidget* card(QWidget* parent, const QString& heading)
{
    auto [c, col] = dtCardBox(
        DtCardLook { .border = tokens::color(tokens::kBorderGrey), .radius = 12 }, parent, { 14, 14, 14, 14 }, 8);
    auto* h = dt::label(heading.toUpper(), 11, 700, tokens::kSecondaryGrey, c);
    // QWidget::font gives a read-only reference, so the spacing is set on a copy, which then has
    // to be handed back with setFont. AbsoluteSpacing adds 1.2 pixels between letters whatever the
    // font size.
    QFont f = h->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    h->setFont(f);
    col->addWidget(h);
    return c;
}

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    return dt::label(text, 12, 700, tokens::kSecondaryGrey, parent);
}

// For text typed by users. A QLabel guesses the format by default and would render a name such as
// "<b>Retail</b>" as bold markup; PlainText shows the characters as they are. Wrapping keeps long
// text within the phone's width.
QLabel* plain(const QString& text, double size, int weight, tokens::Colour ink, QWidget* parent)
{
    auto* l = dt::label(text, size, weight, ink, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// Binds a field to a text controller owned elsewhere; t must outlive the field. The defaults give
// a one-line text field.
AppTextField* field(TextEditingController* t, const QString& hint, const QString& name, QWidget* parent,
    int minLines = 1, int maxLines = 1, TextInputType keyboard = TextInputType::text)
{
    AppTextField::Options o;
    o.controller = t;
    o.hintText = hint;
    o.keyboardType = keyboard;
    o.maxLines = maxLines;
    // A minimum height makes sense just for a field that can grow, so minLines is ignored when
    // maxLines is 1. The ICP description passes 3 and 8: it starts three lines high and grows to
    // eight.
    if (maxLines > 1)
        o.minLines = minLines;
    o.borderRadius = 8;
    auto* f = new AppTextField(o, parent);
    f->setObjectName(name);
    return f;
}

// The name is a prefix for both fields: "icpRevenue" gives "icpRevenueMin" and "icpRevenueMax".
// Equal stretch factors split the width evenly on both sides of the dash.
QWidget* rangeRow(TextEditingController* min, TextEditingController* max, const QString& name, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* l = box::row(row, QMargins(0, 0, 0, 0), 8);
    l->addWidget(field(min, QStringLiteral("Min"), name + QStringLiteral("Min"), row, 1, 1, TextInputType::number), 1);
    l->addWidget(dt::label(QStringLiteral("\u2013"), 14, 500, tokens::kSecondaryGrey, row));
    l->addWidget(field(max, QStringLiteral("Max"), name + QStringLiteral("Max"), row, 1, 1, TextInputType::number), 1);
    return row;
}

QWidget* tagPill(const QString& tag, QWidget* parent)
{
    const auto [fill, ink] = IcpDetailScreen::colorsFor(tag);
    auto [pill, l]
        = dtCardBox<QHBoxLayout>(DtCardLook { .fill = tokens::color(fill), .radius = 10 }, parent, { 8, 2, 8, 2 });
    pill->setObjectName(QStringLiteral("icpCompactTagPill"));
    l->addWidget(plain(tag, 11, 600, ink, pill));
    // Fixed asks the layout for exactly the size hint, so the pill hugs its text instead of
    // stretching.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

} // namespace icp_compact

// Returns the fill first and the text colour second. Words are searched anywhere in the tag, in
// any letter case, and the first group that matches wins, so the order of the tests is part of the
// rule. "Budget Decision Maker" contains both "budget" and "decision" and gets the amber pair,
// because that test comes before the green one.
QPair<tokens::Colour, tokens::Colour> IcpDetailScreen::colorsFor(const QString& tag)
{
    // The words below are all lower case and contains is case-sensitive, so the tag has to be
    // lowered first.
    const QString t = tag.toLower();
    const auto has = [&t](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (t.contains(QLatin1String(w)))
                return true;
        return false;
    };
    // Tested first, so a tag that names a blocker or a risk stays red whatever other word it
    // holds: "Champion at Risk" is red, not green.
    if (has({ "blocker", "risk" }))
        return { tokens::kChipRedFill, tokens::kDangerRed };
    if (has({ "budget", "controller" }))
        return { tokens::kBrainDefaultPill, tokens::kChipAmberText };
    if (has({ "economic", "influencer" }))
        return { tokens::kBrainPurpleFill, tokens::kPurple };
    if (has({ "champion", "decision" }))
        return { tokens::kApprovedTint, tokens::kSuccessGreen };
    // The fallback for tags that match no group, the empty tag included.
    return { tokens::kRoundIconFill, tokens::kBrandBlue };
}

IcpDetailScreen::IcpDetailScreen(IcpDetailController* controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
{
    setObjectName(QStringLiteral("icpDetailScreen"));
    // Must exist before the first rebuild, which adds the body to it.
    m_root = box::column(this, QMargins(0, 0, 0, 0), 0);
    // Hangs on m_lifetime, not on m_bodyLifetime: rebuild replaces the latter, and this
    // subscription would end with the first switch of mode.
    m_c->isEditing.changes(m_lifetime, [this](bool) { rebuild(); });
    rebuild();
}

// Paints the background for the whole screen. The scrolled content has its own fill turned off in
// rebuild, so this colour is what lies behind the cards.
void IcpDetailScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), tokens::color(tokens::kShellBackground));
}

// Throws the old body away and builds a new one for the current mode: app bar, profile card and,
// where it applies, the committee card.
void IcpDetailScreen::rebuild()
{
    // Assigning a new lifetime destroys the old one and ends its subscriptions. It comes first
    // because their callbacks hold plain pointers into the old body, such as the Save button.
    m_bodyLifetime = std::make_unique<core::Lifetime>();
    // The switch of mode can start from a click on the pencil or Cancel, which sit in this very
    // body. Deleting it at once would destroy the button while its clicked signal is still
    // running; deleteLater waits for the event loop.
    if (m_body)
        m_body->deleteLater();
    m_body = new QWidget(this);
    // An explicit hide stops the layout from showing the body on its own, so it appears in one go
    // with the show() at the end. Without that call it would stay hidden.
    m_body->hide();
    auto* col = box::column(m_body, QMargins(0, 0, 0, 0), 0);
    const bool editing = m_c->isEditing.peek();
    QPointer<IcpDetailController> held(m_c);
    CustomAppBar::Options bar;
    bar.title = editing ? QStringLiteral("Edit ICP") : m_c->icp.name;
    bar.showBackButton = true;
    bar.centerTitle = true;
    if (!editing) {
        auto* pencil = new QPushButton(QStringLiteral("\u270E"));
        pencil->setObjectName(QStringLiteral("icpCompactEdit"));
        pencil->setFlat(true);
        pencil->setFixedSize(40, 40);
        connect(pencil, &QPushButton::clicked, this, [held] {
            if (held)
                held->startEdit();
        });
        bar.actions << pencil;
    } else {
        auto* cancel = new QPushButton(QStringLiteral("Cancel"));
        cancel->setObjectName(QStringLiteral("icpCompactCancel"));
        cancel->setFlat(true);
        cancel->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;font-weight:600;padding:0 8px;}")
                                  .arg(tokens::css(tokens::kSecondaryGrey)));
        connect(cancel, &QPushButton::clicked, this, [held] {
            if (held)
                held->cancelEdit();
        });
        auto* save = new QPushButton(QStringLiteral("Save"));
        save->setObjectName(QStringLiteral("icpCompactSave"));
        save->setCursor(Qt::PointingHandCursor);
        // A tap during a running save is ignored. The handler does not leave edit mode itself; the
        // screen follows isEditing.
        connect(save, &QPushButton::clicked, this, [held] {
            if (held && !held->isSaving())
                QCoro::connect(held->save(), held.data(), [] {});
        });
        // Without a brain controller there is no busy state to follow, and the button keeps its
        // "Save" text and default look. The body's lifetime is used because the callback holds the
        // button.
        if (BrainController* b = m_c->brain())
            b->isSaving.subscribe(*m_bodyLifetime, [save](bool busy) {
                save->setText(busy ? QStringLiteral("\u2026") : QStringLiteral("Save"));
                save->setStyleSheet(busy ? QStringLiteral("QPushButton{border:none;color:%1;font-weight:700;}")
                                               .arg(tokens::css(tokens::kBrandBlue))
                                         : QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                                                          "border-radius:8px;padding:6px 14px;font-weight:600;}")
                                               .arg(tokens::css(tokens::kBrandBlue)));
            });
        bar.actions << cancel << save;
    }
    col->addWidget(new CustomAppBar(bar, m_body));
    auto* scroll = clearScroll(m_body, QStringLiteral("icpCompactScroll"));
    auto* content = new QWidget(scroll);
    auto* cl = box::column(content, QMargins(14, 14, 14, 24), 14);
    cl->addWidget(profileCard(content));
    // Reading mode leaves the card out when there is nobody to list. Editing shows it even when
    // empty, since its "Add Member" button is the way to add the first one.
    if (editing || !m_c->icp.buyingCommittee().isEmpty())
        cl->addWidget(committeeCard(content));
    cl->addStretch(1);
    scroll->setWidget(content);
    // Has to follow setWidget, which turns the fill on.
    content->setAutoFillBackground(false);
    col->addWidget(scroll, 1);
    m_root->addWidget(m_body);
    useThinScrollBars(m_body);
    m_body->show();
}

// Reading mode shows the values of m_c->icp and returns early. Edit mode binds fields to the
// controller's text controllers instead, so typing changes the draft and not the ICP shown here.
QWidget* IcpDetailScreen::profileCard(QWidget* parent)
{
    auto* c = icp_compact::card(parent, QStringLiteral("Profile Details"));
    c->setObjectName(QStringLiteral("icpCompactProfile"));
    auto* col = static_cast<QVBoxLayout*>(c->layout());
    const UserIcpModel& icp = m_c->icp;
    if (!m_c->isEditing.peek()) {
        col->addWidget(icp_compact::plain(icp.name, 17, 700, tokens::kTextOnSurface, c));
        const QList<double> revenue = icp.revenueRangeUsdM();
        const QList<qint64> headcount = icp.headcountRange();
        // A range counts only with exactly two values, a low and a high one. With revenue {10, 50}
        // and no headcount the row holds one chip; with neither range complete there is no row,
        // and so no empty gap.
        if (revenue.size() == 2 || headcount.size() == 2) {
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            if (revenue.size() == 2)
                row->addWidget(new IcpStatChip(QStringLiteral("attach_money"), IcpCard::fmtRevenue(revenue),
                    tokens::kBrandBlue, tokens::kRoundIconFill, c));
            if (headcount.size() == 2)
                row->addWidget(new IcpStatChip(QStringLiteral("people_outline"), IcpCard::fmtHeadcount(headcount),
                    tokens::kSuccessGreen, tokens::kApprovedTint, c));
            // Takes up the spare width, so the chips stay at the left at their own size.
            row->addStretch(1);
            col->addLayout(row);
        }
        col->addWidget(icp_compact::plain(icp.description, 13, 400, tokens::kTextBody, c));
        if (!icp.additionalRequirements.isEmpty()) {
            auto* row = new QHBoxLayout;
            row->addWidget(new MaterialIcon(QStringLiteral("info_outline"), 16, tokens::color(tokens::kBrandBlue), c));
            row->addWidget(dt::label(QStringLiteral("Additional Requirements"), 13, 700, tokens::kTextOnSurface, c), 1);
            col->addLayout(row);
            col->addWidget(icp_compact::plain(icp.additionalRequirements, 13, 400, tokens::kTextBody, c));
        }
        return c;
    }
    col->addWidget(icp_compact::fieldLabel(QStringLiteral("Name"), c));
    // The controller keeps ownership of these text controllers; get() lends a plain pointer to the
    // field.
    col->addWidget(icp_compact::field(m_c->nameCtrl.get(), QStringLiteral("ICP name"), QStringLiteral("icpName"), c));
    col->addWidget(icp_compact::fieldLabel(QStringLiteral("Revenue Range (USD M)"), c));
    col->addWidget(
        icp_compact::rangeRow(m_c->revenueMinCtrl.get(), m_c->revenueMaxCtrl.get(), QStringLiteral("icpRevenue"), c));
    col->addWidget(icp_compact::fieldLabel(QStringLiteral("Headcount Range"), c));
    col->addWidget(icp_compact::rangeRow(
        m_c->headcountMinCtrl.get(), m_c->headcountMaxCtrl.get(), QStringLiteral("icpHeadcount"), c));
    col->addWidget(icp_compact::fieldLabel(QStringLiteral("Description"), c));
    col->addWidget(icp_compact::field(
        m_c->descCtrl.get(), QStringLiteral("Describe this ICP..."), QStringLiteral("icpDescription"), c, 3, 8));
    col->addWidget(icp_compact::fieldLabel(QStringLiteral("Additional Requirements"), c));
    col->addWidget(icp_compact::field(m_c->additionalReqCtrl.get(), QStringLiteral("Any additional requirements..."),
        QStringLiteral("icpAdditional"), c, 2, 6));
    return c;
}

// Reading mode lists the saved members in boxes and returns early. Edit mode sets up an empty
// container, the add button and the subscription, and leaves the rows to fillMembers.
QWidget* IcpDetailScreen::committeeCard(QWidget* parent)
{
    auto* c = icp_compact::card(parent, QStringLiteral("Buying Committee"));
    c->setObjectName(QStringLiteral("icpCompactCommittee"));
    auto* col = static_cast<QVBoxLayout*>(c->layout());
    col->addWidget(icp_compact::plain(QStringLiteral("Define who makes up the buying committee for this ICP profile"),
        12, 500, tokens::kBrandBlue, c));
    if (!m_c->isEditing.peek()) {
        for (const BuyingCommitteeMember& m : m_c->icp.buyingCommittee()) {
            auto [box, bl] = dtCardBox(
                DtCardLook { .border = tokens::color(tokens::kBorderGrey), .radius = 10 }, c, { 12, 10, 12, 10 }, 6);
            box->setObjectName(QStringLiteral("icpCompactMember"));
            // A persona without a name is called what the desktop calls it, not a blank line.
            QLabel* role = icp_compact::plain(m.role.trimmed().isEmpty() ? QStringLiteral("Untitled persona") : m.role,
                14, 700, tokens::kTextOnSurface, box);
            role->setObjectName(QStringLiteral("icpCompactMemberRole"));
            bl->addWidget(role);
            // The container is created only when there are tags, so a member without any gets no
            // blank strip between role and description.
            if (!m.tags.isEmpty()) {
                auto* pills = new QWidget(box);
                auto* flow = new FlowLayout(pills, 6);
                for (const QString& t : m.tags)
                    flow->addWidget(icp_compact::tagPill(t, pills));
                bl->addWidget(pills);
            }
            if (!m.description.isEmpty())
                bl->addWidget(icp_compact::plain(m.description, 13, 400, tokens::kTextBody, box));
            if (!m.valueProposition.isEmpty()) {
                bl->addWidget(dt::label(QStringLiteral("Value Proposition"), 11, 700, tokens::kSecondaryGrey, box));
                bl->addWidget(icp_compact::plain(m.valueProposition, 13, 400, tokens::kTextBody, box));
            }
            col->addWidget(box);
        }
        return c;
    }
    // Renewed each time the edit form is built. fillMembers reads m_members and casts its layout,
    // so both this line and the column below must come before the first fill.
    m_members = new QWidget(c);
    box::column(m_members, QMargins(0, 0, 0, 0), 10);
    col->addWidget(m_members);
    auto* add = new QPushButton(QStringLiteral("+  Add Member"), c);
    add->setObjectName(QStringLiteral("icpCompactAddMember"));
    add->setMinimumHeight(40);
    add->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                                      "font-weight:600;}")
                           .arg(tokens::css(tokens::kSelectedRow), tokens::css(tokens::kBrandBlue)));
    QPointer<IcpDetailController> held(m_c);
    // Adds to the controller's list and nothing more; the subscription below then draws the new
    // row.
    connect(add, &QPushButton::clicked, this, [held] {
        if (held)
            held->addMember();
    });
    col->addWidget(add);
    // Ends with the body, which matters because m_members still points to the old container after
    // a switch back to reading. The direct call that follows draws the rows already there.
    m_c->members.changes(*m_bodyLifetime, [this](const auto&) { fillMembers(); });
    fillMembers();
    return c;
}

// Rebuilds every row on each change of the member list rather than patching single rows. The
// drafts survive because their text sits in the MemberEditState objects, to which the new fields
// are bound again.
void IcpDetailScreen::fillMembers()
{
    auto* ml = static_cast<QVBoxLayout*>(m_members->layout());
    brainClearLayout(ml);
    QPointer<IcpDetailController> held(m_c);
    // Plain auto makes a copy of the list, so the loop runs over a fixed set of members.
    const auto members = m_c->members.peek();
    for (int i = 0; i < members.size(); ++i) {
        const std::shared_ptr<MemberEditState> m = members[i];
        auto [box, bl] = dtCardBox(DtCardLook { .border = tokens::color(tokens::kBorderGrey), .radius = 10 }, m_members,
            { 12, 10, 12, 10 }, 6);
        box->setObjectName(QStringLiteral("icpCompactEditMember"));
        auto* head = new QHBoxLayout;
        // The stretch gives the role field all the width that the 36-pixel remove button leaves.
        head->addWidget(
            icp_compact::field(&m->roleCtrl, QStringLiteral("Role / Title"), QStringLiteral("memberRole"), box), 1);
        auto* bin = new QPushButton(QStringLiteral("\U0001F5D1"), box);
        bin->setObjectName(QStringLiteral("memberRemove"));
        bin->setFlat(true);
        bin->setFixedSize(36, 36);
        bin->setStyleSheet(
            QStringLiteral("QPushButton{border:none;color:%1;font-size:16px;}").arg(tokens::css(tokens::kDangerRed)));
        // The row's index is captured by value and holds because each list change redraws all
        // rows. After removing row 0 of three, the remaining two are drawn again with indexes 0
        // and 1.
        connect(bin, &QPushButton::clicked, this, [held, i] {
            if (held)
                held->removeMember(i);
        });
        head->addWidget(bin);
        bl->addLayout(head);
        bl->addWidget(icp_compact::fieldLabel(QStringLiteral("Tags"), box));
        auto* tags = new QWidget(box);
        tags->setObjectName(QStringLiteral("memberTags"));
        auto* flow = new FlowLayout(tags, 6);
        // The tag subscription's callback is registered with the member's own tags. A shared_ptr
        // captured there would let the member keep itself alive, so the callbacks take a weak one
        // and lock it on each use.
        const std::weak_ptr<MemberEditState> weak = m;
        const auto fillTags = [flow, tags, weak] {
            // Old chips go before the member is checked, so a member that no longer exists leaves
            // an empty row of tags, not stale ones.
            brainClearLayout(flow);
            const auto member = weak.lock();
            if (!member)
                return;
            // The chip's callback copies t, since the reference is good for this pass of the loop
            // only. It removes by value and not by position: deleting "CFO" from {CFO, Buyer, CFO}
            // takes out both and leaves {Buyer}.
            for (const QString& t : member->tags.peek())
                flow->addWidget(new BrainTagChip(
                    t, tokens::kRoundIconFill, tokens::kBrandBlue,
                    [weak, t] {
                        if (const auto mm = weak.lock())
                            mm->tags.removeIf([&t](const QString& x) { return x == t; });
                    },
                    tags));
        };
        m->tags.changes(*m_bodyLifetime, [fillTags](const auto&) { fillTags(); });
        fillTags();
        bl->addWidget(tags);
        auto* entry = new QHBoxLayout;
        entry->addWidget(icp_compact::field(
                             &m->tagInputCtrl, QStringLiteral("Add tag\u2026"), QStringLiteral("memberTagInput"), box),
            1);
        auto* addTag = new QPushButton(QStringLiteral("Add"), box);
        addTag->setObjectName(QStringLiteral("memberTagAdd"));
        addTag->setMinimumHeight(40);
        addTag->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid %1;border-radius:8px;"
                                             "padding:0 14px;color:%1;font-weight:600;}")
                                  .arg(tokens::css(tokens::kBrandBlue)));
        // Needs both the controller and the member still alive. No text is passed: the typed tag
        // is in the member's tagInputCtrl, so handing over the member is enough.
        connect(addTag, &QPushButton::clicked, this, [held, weak] {
            if (const auto mm = weak.lock(); held && mm)
                held->addTag(*mm);
        });
        entry->addWidget(addTag);
        bl->addLayout(entry);
        bl->addWidget(icp_compact::fieldLabel(QStringLiteral("Description"), box));
        // Starts at two lines and grows to six, a little lower than the ICP's own description
        // because several members can be stacked on the page.
        bl->addWidget(icp_compact::field(&m->descriptionCtrl, QStringLiteral("Describe this role..."),
            QStringLiteral("memberDescription"), box, 2, 6));
        bl->addWidget(icp_compact::fieldLabel(QStringLiteral("Value Proposition"), box));
        bl->addWidget(icp_compact::field(&m->valuePropCtrl, QStringLiteral("Value proposition for this role..."),
            QStringLiteral("memberValueProp"), box, 2, 6));
        ml->addWidget(box);
    }
}
