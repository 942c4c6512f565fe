/*
 * Runs a four-step agent setup driven by the controller's currentStep. Whenever that value
 * changes, AgentScreen drops its whole frame and builds another: steps 1 to 3 get an app bar, a
 * progress bar, a body and fixed bottom buttons, while step 4 is a review without them. What the
 * user edits lives in AgentController, as text controllers and observable values, so the widgets
 * of a step can be thrown away. Presses go to the controller, and the age cards, chips and
 * expandable cards redraw when its values change, not directly from the click.
 */
#include "pages/linkedin/compact/agent_setup_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/common_slider_widget/common_slider_widget.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/styled_box/styled_box.h"
#include "controller/linkedin/agent_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/linkedin/agent_settings_controls.h"
#include "pages/linkedin/helper/linkedin_column_card.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/methods.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace agent_setup_view {

constexpr tokens::Colour kSetupBlue = tokens::kBrandBlue;
constexpr tokens::Colour kSetupLightGrey = tokens::kBadgeGrey;
// Caps both the scrolling body and the bottom buttons, so the two keep the same width on a wide
// window.
constexpr int kMaxBodyWidth = 720;

// Wrapping is on by default, for sentences. Chips, the avatar letter, the status pill and card
// titles pass false to stay on one line. The plain format matters because chip entries and the
// review title are typed by the user and must not be read as markup.
QLabel* text(const QString& s, double size, int weight, tokens::Colour color, QWidget* parent, bool wrap = true)
{
    auto* l = dt::label(s, size, weight, color, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(wrap);
    return l;
}

void addTitle(QVBoxLayout* column, QWidget* parent, const QString& title, const QString& subtitle)
{
    column->addWidget(text(title, 22, 700, tokens::kTextOnSurface, parent));
    column->addSpacing(4);
    column->addWidget(text(subtitle, 14, 400, tokens::kSecondaryGrey, parent));
    column->addSpacing(20);
}

// A step's body in `parent`: its column under the step's title and subtitle.
QVBoxLayout* titledBody(QWidget*& body, QWidget* parent, const QString& title, const QString& subtitle)
{
    // The new widget goes out through `body`, replacing whatever the caller's pointer held, and
    // the layout is returned because callers go on adding rows to it. The margins are zero since
    // the screen's scrolled area already sets them.
    body = new QWidget(parent);
    auto* column = box::column(body, QMargins(0, 0, 0, 0), 0);
    addTitle(column, body, title, subtitle);
    return column;
}

void addHeading(QVBoxLayout* column, QWidget* parent, const QString& heading, const QString& note)
{
    column->addWidget(text(heading, 16, 600, tokens::kTextOnSurface, parent));
    column->addSpacing(4);
    column->addWidget(text(note, 13, 400, tokens::kSecondaryGrey, parent));
    column->addSpacing(12);
}

// More than one line wins over `type`: the keyboard becomes multiline whatever the caller asked
// for.
AppTextField* field(TextEditingController* c, const QString& hint, const QString& name, QWidget* parent, int lines = 1,
    TextInputAction action = TextInputAction::next, TextInputType type = TextInputType::text)
{
    AppTextField::Options o;
    o.controller = c;
    o.hintText = hint;
    TextStyle muted;
    muted.color = QColor::fromRgba(tokens::kSecondaryGrey);
    o.hintStyle = muted;
    o.textInputAction = action;
    o.keyboardType = lines > 1 ? TextInputType::multiline : type;
    o.maxLines = lines;
    // With minimum and maximum equal, the field has one fixed height: lines = 3 asks for at least
    // 3 and at most 3. A single-line field leaves the minimum at its default.
    if (lines > 1)
        o.minLines = lines;
    o.borderRadius = 8;
    auto* f = new AppTextField(o, parent);
    f->setObjectName(name);
    return f;
}

// A caller that puts a help note under the input passes a smaller gapAfter, as the meeting link
// (6) and the industries field (4) do, so that the note sits close to its field and not near the
// next caption.
void addLabelled(QVBoxLayout* column, const QString& caption, QWidget* input, int gapAfter = 14)
{
    column->addWidget(fieldCaption(caption));
    column->addSpacing(6);
    column->addWidget(input);
    column->addSpacing(gapAfter);
}

// A field for an address, checked by `validator` once the user has typed in it.
AppTextField* urlField(TextEditingController* c, const QString& hint, const QString& name,
    std::optional<QString> (*validator)(const std::optional<QString>&), QWidget* parent)
{
    AppTextField::Options o;
    o.controller = c;
    o.hintText = hint;
    o.keyboardType = TextInputType::url;
    o.textInputAction = TextInputAction::done;
    o.borderRadius = 8;
    // Bridges two signatures: the field hands over a plain QString, the validators take an
    // optional. The optional therefore always holds a value here, and an empty field reaches the
    // validator as an empty string, not as nullopt.
    o.validator = [validator](const QString& v) { return validator(v); };
    o.autovalidateMode = AutovalidateMode::onUserInteraction;
    auto* f = new AppTextField(o, parent);
    f->setObjectName(name);
    return f;
}

// A text field of a step under its caption.
struct StepField {
    // The defaults suit a one-line field in the middle of a form. The last field of a group passes
    // TextInputAction::done where no further input should follow. The controller is borrowed, not
    // owned.
    QString caption;
    TextEditingController* controller;
    QString hint;
    QString name;
    int lines = 1;
    TextInputAction action = TextInputAction::next;
};

// A heading with its note, then each field under its caption.
void addFieldGroup(QVBoxLayout* column, QWidget* body, const QString& heading, const QString& note,
    std::initializer_list<StepField> fields)
{
    addHeading(column, body, heading, note);
    for (const StepField& f : fields)
        addLabelled(column, f.caption, field(f.controller, f.hint, f.name, body, f.lines, f.action));
}

// One account-age choice.
class AgeOptionCard : public QAbstractButton {
public:
    // m_mix is how far the colours have moved from the unselected look (0) to the selected one
    // (1). It starts at its end value, so a card built as selected appears so at once, without a
    // fade.
    AgeOptionCard(const AccountAgeOption& option, bool selected, QWidget* parent)
        : QAbstractButton(parent)
        , m_option(option)
        , m_selected(selected)
        , m_mix(selected ? 1.0 : 0.0)
    {
        setObjectName(QStringLiteral("ageOptionCard"));
        setAccessibleName(option.label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(71);
        // Selection is not the button's checked state. It comes from outside through
        // setSelectedCard(), so a click alone changes nothing on the card.
        setCheckable(false);
    }
    bool isSelectedCard() const { return m_selected; }
    void setSelectedCard(bool selected)
    {
        // The whole row of cards is told about each change, and this return leaves the unaffected
        // ones alone: going from card 0 to card 2 eases only those two.
        if (selected == m_selected)
            return;
        m_selected = selected;
        // m_selected has already flipped at this point, while m_mix is handed over to be eased.
        // The check mark, badge position and line width therefore jump, and only the fill and
        // border colours fade.
        compact_screen::easeValue(this, m_mix, selected ? 1.0 : 0.0, 200);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor blue = QColor::fromRgba(kSetupBlue);
        const QColor grey = QColor::fromRgba(kSetupLightGrey);
        // Linear per channel: at m_mix 0 the result is `a`, at 1 it is `b`, and at 0.5 it lies
        // halfway between them.
        const auto blend = [this](const QColor& a, const QColor& b) {
            return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * m_mix,
                a.greenF() + (b.greenF() - a.greenF()) * m_mix, a.blueF() + (b.blueF() - a.blueF()) * m_mix);
        };
        QColor tint = blue;
        tint.setAlphaF(0.04f);
        // The selected fill is 4 % blue laid over white, worked out as an opaque colour so that
        // blend() can mix it with plain white. A blue-token channel of 0 gives 1 - 0.04 = 0.96,
        // and a channel of 1 stays 1.
        const QColor fill = blend(Qt::white,
            QColor::fromRgbF(
                1 - 0.04 * (1 - blue.redF()), 1 - 0.04 * (1 - blue.greenF()), 1 - 0.04 * (1 - blue.blueF())));
        // The line is at most 1.5 wide, so up to 0.75 lies outside its path; an inset of 1 keeps
        // that inside the widget.
        QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(blend(grey, blue), m_selected ? 1.5 : 1.2));
        p.setBrush(fill);
        p.drawRoundedRect(box, 10, 10);
        QFont bold = font();
        bold.setPixelSize(15);
        bold.setWeight(QFont::Bold);
        p.setFont(bold);
        p.setPen(QColor::fromRgba(tokens::kTextOnSurface));
        p.drawText(QRect(16, 14, width() - 200, 22), Qt::AlignLeft | Qt::AlignVCenter, m_option.label);
        QFont small = font();
        small.setPixelSize(12);
        p.setFont(small);
        p.setPen(QColor::fromRgba(tokens::kSecondaryGrey));
        p.drawText(QRect(16, 38, width() - 200, 18), Qt::AlignLeft | Qt::AlignVCenter, limitsText());
        // The risk badge, then the check when selected.
        QFont badgeFont = font();
        badgeFont.setPixelSize(11);
        badgeFont.setWeight(QFont::DemiBold);
        const int textWidth = QFontMetrics(badgeFont).horizontalAdvance(m_option.riskLabel);
        const int checkRoom = m_selected ? 30 : 0;
        // Placed from the right edge: 16 margin, 30 for the check if selected, then the text with
        // 8 of padding on either side. For a width of 400 and a text of 50, the selected badge
        // runs from 288 to 354 and the check circle starts at 362, 8 further on. Unselected, the
        // badge moves right to 318 and ends at 384.
        const QRectF badge(width() - 16 - checkRoom - textWidth - 16, (height() - 22) / 2.0, textWidth + 16, 22);
        QColor badgeFill = m_option.riskColor;
        badgeFill.setAlphaF(0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(badgeFill);
        p.drawRoundedRect(badge, 6, 6);
        p.setFont(badgeFont);
        p.setPen(m_option.riskColor);
        p.drawText(badge, Qt::AlignCenter, m_option.riskLabel);
        if (m_selected) {
            const QRectF circle(width() - 16 - 22, (height() - 22) / 2.0, 22, 22);
            p.setPen(Qt::NoPen);
            p.setBrush(blue);
            p.drawEllipse(circle);
            QPen tick(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p.setPen(tick);
            QPainterPath path;
            path.moveTo(circle.left() + 6, circle.center().y());
            path.lineTo(circle.left() + 9.5, circle.center().y() + 3.5);
            path.lineTo(circle.right() - 6, circle.center().y() - 4);
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
    }

public:
    // Joins both limits into the card's second line: 20 invites and 50 messages give "20 Invites",
    // a bullet, then "50 Messages/Day".
    QString limitsText() const
    {
        return QString::number(m_option.invitesPerDay) + QStringLiteral(" Invites \u2022 ")
            + QString::number(m_option.messagesPerDay) + QStringLiteral(" Messages/Day");
    }

private:
    AccountAgeOption m_option;
    bool m_selected;
    double m_mix;
};

// A bordered box that shows its content while open; the whole card toggles.
class ExpandableCard : public LinkedinColumnCard {
public:
    // `open` is kept by reference and must outlive the card. It belongs to the controller, so a
    // card built again for the same step comes back as open or closed as it was left. `content`
    // may arrive without a parent, since the card adopts it.
    ExpandableCard(const QString& title, core::Rx<bool>& open, QWidget* content, QWidget* parent)
        : LinkedinColumnCard(10, QMargins(14, 12, 14, 12), 12, parent)
        , m_open(open)
    {
        setObjectName(QStringLiteral("expandableCard"));
        setAccessibleName(title);
        auto* header = new QPushButton(this);
        header->setObjectName(QStringLiteral("expandableCardHeader"));
        header->setAccessibleName(title);
        header->setFlat(true);
        header->setCursor(Qt::PointingHandCursor);
        header->setFixedHeight(28);
        header->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
        auto* row = box::row(header, QMargins(0, 0, 0, 0));
        auto* t = text(title, 15, 600, tokens::kTextOnSurface, header, false);
        // The label and the arrow lie on top of the header button; letting mouse events through
        // makes a press on either of them count as a press on the button.
        t->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(t, 1);
        m_arrow = new MaterialIcon(QString(), 22, QColor::fromRgba(tokens::kSecondaryGrey), header);
        m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_arrow);
        // Only flips the value. Visibility and arrow follow in the subscription below, so a change
        // made elsewhere in the controller has the same effect as a click.
        connect(header, &QPushButton::clicked, this, [this] { m_open.set(!m_open.peek()); });
        column->addWidget(header);
        m_content = content;
        content->setParent(this);
        column->addWidget(content);
        // Placed after both members are set, because the callback uses m_content and m_arrow.
        open.subscribe(m_lifetime, [this](bool isOpen) {
            m_content->setVisible(isOpen);
            m_arrow->setIcon(isOpen ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"));
        });
    }

protected:
    // Handles clicks outside the header that no child has taken, such as those on the margins. A
    // click on the header is accepted by the button and does not get here, so it toggles once, not
    // twice. The rect() test lets the user cancel by releasing outside the card.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->pos()))
            m_open.set(!m_open.peek());
    }

private:
    core::Rx<bool>& m_open;
    QWidget* m_content;
    MaterialIcon* m_arrow;
    core::Lifetime m_lifetime { this };
};

// Entries typed as chips: Enter adds and keeps the focus in the line.
class SetupChipInputField : public QWidget {
public:
    // The field knows nothing of the controller's methods: it shows `entries`, mirrors `input`,
    // and reports adding and removing through the two callbacks. It does not change the list
    // itself.
    SetupChipInputField(core::RxList<QString>& entries, TextEditingController* input, const QString& hint,
        std::function<void()> onAdd, std::function<void(const QString&)> onRemove, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("setupChipInputField"));
        setCursor(Qt::IBeamCursor);
        auto* column = box::column(this, QMargins(10, 8, 10, 4), 6);
        m_chips = new QWidget(this);
        m_flow = new FlowLayout(m_chips, 6);
        m_flow->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_chips);
        m_line = new QLineEdit(this);
        m_line->setObjectName(QStringLiteral("setupChipInput"));
        m_line->setPlaceholderText(hint);
        m_line->setFrame(false);
        m_line->setMinimumHeight(36);
        m_line->setStyleSheet(QStringLiteral("QLineEdit{border:none;background:transparent;font-size:14px;}"));
        m_line->setText(input->text());
        column->addWidget(m_line);
        // textEdited fires for the user's typing but not for setText(), so text that comes from
        // the controller is not sent back to it.
        connect(m_line, &QLineEdit::textEdited, input, [input](const QString& t) { input->setText(t, true); });
        // The other direction, for changes made by code, such as the controller clearing its text.
        // The comparison matters while typing: setText() moves the cursor to the end, so writing
        // back an equal text would pull it away from the middle of a word.
        connect(input, &TextEditingController::textChanged, m_line, [this](const QString& t) {
            if (m_line->text() != t)
                m_line->setText(t);
        });
        // onAdd() is given no text. It relies on the mirroring above having already put the typed
        // line into `input`.
        connect(m_line, &QLineEdit::returnPressed, this, [this, onAdd] {
            onAdd();
            m_line->setFocus();
        });
        entries.subscribe(m_lifetime, [this, onRemove](const QList<QString>& list) { rebuild(list, onRemove); });
    }

protected:
    // The whole box looks like one input, so a press on its free area puts the cursor into the
    // line.
    void mousePressEvent(QMouseEvent*) override { m_line->setFocus(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor::fromRgba(m_line->hasFocus() ? kSetupBlue : tokens::kBorderGrey));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }

private:
    // Builds all chips anew from the list, in the list's order, instead of working out what was
    // added or removed.
    void rebuild(const QList<QString>& list, const std::function<void(const QString&)>& onRemove)
    {
        while (QLayoutItem* item = m_flow->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const QString& entry : list) {
            auto* chip = new QWidget(m_chips);
            chip->setObjectName(QStringLiteral("setupChip"));
            chip->setAccessibleName(entry);
            chip->setAttribute(Qt::WA_StyledBackground);
            chip->setStyleSheet(QStringLiteral("#setupChip{background:%1;border-radius:14px;}")
                                    .arg(tokens::css(tokens::kIconTileBlue)));
            auto* row = box::row(chip, QMargins(10, 4, 6, 4), 4);
            row->addWidget(text(entry, 13, 500, kSetupBlue, chip, false));
            auto* close = new QPushButton(chip);
            close->setObjectName(QStringLiteral("setupChipRemove"));
            close->setAccessibleName(entry);
            close->setFixedSize(18, 18);
            close->setFlat(true);
            close->setCursor(Qt::PointingHandCursor);
            close->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
            auto* x = new MaterialIcon(QStringLiteral("close"), 14, QColor::fromRgba(kSetupBlue), close);
            // Centres the 14-pixel icon in the 18-pixel button: 2 + 14 + 2.
            x->move(2, 2);
            x->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The entry's text is passed, not its position, so entries are told apart by their
            // text alone.
            QObject::connect(close, &QPushButton::clicked, this, [onRemove, entry] { onRemove(entry); });
            row->addWidget(close);
            m_flow->addWidget(chip);
        }
        // A hidden widget takes no room in the layout, so an empty list leaves neither an empty
        // strip nor its spacing above the input line.
        m_chips->setVisible(!list.isEmpty());
    }

    QWidget* m_chips;
    FlowLayout* m_flow;
    QLineEdit* m_line;
    core::Lifetime m_lifetime { this };
};

// The sliders and toggles are handed the controller's own values, not copies, so the controller
// has to outlive this widget. `parent` may be null when the result goes into an ExpandableCard,
// which adopts it.
QWidget* limitsBehaviorContent(AgentController* c, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("limitsBehaviorContent"));
    auto* column = box::column(box, QMargins(0, 0, 0, 0), 8);
    column->addWidget(
        text(QStringLiteral("Set daily limits and automation actions"), 13, 400, tokens::kSecondaryGrey, box));
    auto* warning = styledBox(QStringLiteral("limitsWarning"),
        QStringLiteral("#limitsWarning{border:1px solid %1;background:%2;border-radius:8px;}")
            .arg(tokens::css(tokens::kPendingOrange), tokens::css(tokens::kWarningTint)),
        box);
    auto* wrow = box::row(warning, QMargins(10, 8, 10, 8));
    wrow->addWidget(
        new MaterialIcon(QStringLiteral("warning_amber"), 18, tokens::color(tokens::kPendingOrange), warning));
    wrow->addWidget(text(QStringLiteral("Higher limits may increase risk of LinkedIn restrictions"), 13, 500,
                        tokens::kWarningText, warning),
        1);
    column->addWidget(warning);
    auto* comments = new CommonSliderWidget(QStringLiteral("Daily Comments"),
        QStringLiteral("Number of comments the agent can post per day"), c->dailyComments, 1, 100, std::nullopt, box);
    comments->setObjectName(QStringLiteral("dailyCommentsSlider"));
    column->addWidget(comments);
    auto* cap = new CommonSliderWidget(QStringLiteral("Daily Lead Cap"),
        QStringLiteral("Maximum new leads added per day"), c->dailyLeadCap, 10, 300, std::nullopt, box);
    cap->setObjectName(QStringLiteral("dailyLeadCapSlider"));
    column->addWidget(cap);
    auto* divider = new QWidget(box);
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(tokens::css(tokens::kBorderGrey)));
    column->addWidget(divider);
    column->addWidget(text(QStringLiteral("Behavior"), 15, 600, tokens::kTextOnSurface, box));
    addBehaviorToggles(
        column, { &c->autoGenerate, &c->autoComment, &c->autoInvite, &c->autoReply, &c->inviteWithNote }, true, box);
    return box;
}

// Step 1. The age cards do not select themselves: a click calls onAgeSelected(), and the cards are
// updated when selectedAgeIndex changes, so the controller has the last word on the choice.
QWidget* profileBody(AgentController* c, QWidget* parent)
{
    QWidget* body = nullptr;
    QVBoxLayout* column = titledBody(
        body, parent, QStringLiteral("Profile Setup"), QStringLiteral("Set up your agent identity and safety limits"));
    addHeading(column, body, QStringLiteral("How old is this LinkedIn account?"),
        QStringLiteral("We apply LinkedIn automation limits based on account age to protect your LinkedIn presence "
                       "from restrictions."));
    QList<AgeOptionCard*> cards;
    const QList<AccountAgeOption>& options = c->ageOptions();
    for (int i = 0; i < options.size(); ++i) {
        // Only the starting state is read here, with peek(); later changes come through the
        // subscription after the loop.
        auto* card = new AgeOptionCard(options[i], i == c->selectedAgeIndex.peek(), body);
        QObject::connect(card, &QAbstractButton::clicked, c, [c, i] { c->onAgeSelected(i); });
        column->addWidget(card);
        column->addSpacing(10);
        cards << card;
    }
    // This subscription is tied to the controller's lifetime, not to the body's, so it can still
    // fire after the step has been left. `cards` holds raw pointers to children of `body`, and the
    // guard on `body` tells whether they still exist. Without it, a later change would reach
    // deleted cards.
    c->selectedAgeIndex.changes(c->lifetime(), [cards, guard = QPointer<QWidget>(body)](int selected) {
        if (!guard)
            return;
        for (int i = 0; i < cards.size(); ++i)
            cards[i]->setSelectedCard(i == selected);
    });
    column->addSpacing(14);
    addFieldGroup(column, body, QStringLiteral("Who is this agent?"),
        QStringLiteral("This personalises how the agent introduces itself in messages."),
        { { QStringLiteral("Agent Name*"), c->agentNameController, QStringLiteral("e.g. Amelia Hart"),
              QStringLiteral("agentNameField") },
            { QStringLiteral("Company Name*"), c->companyNameController,
                QStringLiteral("e.g. Northwind Analytics Pvt Ltd"), QStringLiteral("companyNameField") } });
    addLabelled(column, QStringLiteral("Meeting / Demo Link (optional)"),
        urlField(c->meetingLinkController, QStringLiteral("calendly.com/amelia-hart/intro"),
            QStringLiteral("meetingLinkField"), validateUrl, body),
        6);
    column->addWidget(text(QStringLiteral("Your booking URL is shared when a lead is ready to convert."), 12, 400,
        tokens::kSecondaryGrey, body));
    column->addSpacing(10);
    auto* notice = new QHBoxLayout;
    notice->setSpacing(6);
    notice->addWidget(
        new MaterialIcon(QStringLiteral("error_outline"), 16, tokens::color(tokens::kPendingOrange), body));
    notice->addWidget(
        text(QStringLiteral("Gmail must be connected to enable booking links"), 12, 500, tokens::kSecondaryGrey, body),
        1);
    column->addLayout(notice);
    return body;
}

// Step 2. Job titles are kept as a list and edited as chips, while industries stay one line of
// text with commas as the hint shows, so the two need different inputs.
QWidget* targetingBody(AgentController* c, QWidget* parent)
{
    QWidget* body = nullptr;
    QVBoxLayout* column = titledBody(
        body, parent, QStringLiteral("Targeting"), QStringLiteral("Define your offering and ideal audience"));
    addFieldGroup(column, body, QStringLiteral("What do you sell?"),
        QStringLiteral("Optional but recommended. This helps generate more relevant and personalized replies."),
        { { QStringLiteral("What Your Product Does"), c->productDescriptionController,
              QStringLiteral("A short description of your offering"), QStringLiteral("productDescriptionField"), 3 },
            { QStringLiteral("Your Key Differentiator"), c->valuePropositionController,
                QStringLiteral("What makes you stand out"), QStringLiteral("valuePropositionField"), 3,
                TextInputAction::done } });
    column->addSpacing(6);
    addHeading(column, body, QStringLiteral("Who should this agent target?"),
        QStringLiteral("Leads are matched against your ICP before being queued."));
    column->addWidget(fieldCaption(QStringLiteral("ICP Job Titles")));
    column->addSpacing(6);
    // The empty QString is the placeholder: how to add items is explained by the note placed under
    // the field instead.
    column->addWidget(new SetupChipInputField(
        c->jobTitles, c->jobTitleController, QString(), [c] { c->addJobTitle(); },
        [c](const QString& t) { c->removeJobTitle(t); }, body));
    column->addSpacing(4);
    column->addWidget(text(QStringLiteral("Press Enter to add items."), 12, 400, tokens::kSecondaryGrey, body));
    column->addSpacing(14);
    addLabelled(column, QStringLiteral("ICP Industries"),
        field(c->industriesController, QStringLiteral("e.g. SaaS, Healthcare, Finance"),
            QStringLiteral("industriesField"), body, 1, TextInputAction::done),
        4);
    column->addWidget(
        text(QStringLiteral("Leave empty to target all industries"), 12, 400, tokens::kSecondaryGrey, body));
    column->addSpacing(16);
    // Created without a parent, because the ExpandableCard built next adopts it.
    auto* pages = urlField(c->monitoredPagesController, QStringLiteral("Paste LinkedIn company or profile URL"),
        QStringLiteral("monitoredPagesField"), validateLinkedinUrl, nullptr);
    column->addWidget(
        new ExpandableCard(QStringLiteral("Monitor specific LinkedIn pages"), c->monitorPagesExpanded, pages, body));
    return body;
}

// Step 3. Both expandable cards take their open flag from the controller, and their contents are
// built without a parent and adopted by the card.
QWidget* automationBody(AgentController* c, QWidget* parent)
{
    QWidget* body = nullptr;
    QVBoxLayout* column = titledBody(
        body, parent, QStringLiteral("Automation"), QStringLiteral("Define how your agent communicates and behaves"));
    addFieldGroup(column, body, QStringLiteral("AI Content"),
        QStringLiteral("Let AI generate your agent's persona and conversation strategy"),
        { { QStringLiteral("Agent Persona"), c->personaController,
              QStringLiteral("e.g. Hi, I'm Amelia from Northwind Analytics. I help finance teams close their books "
                             "faster..."),
              QStringLiteral("personaField"), 4 },
            { QStringLiteral("Agent Purpose"), c->agentPurposeController,
                QStringLiteral("Define how the agent starts ..."), QStringLiteral("agentPurposeField"), 4,
                TextInputAction::done } });
    // The struct carries pointers into the controller, and the lambda captures the controller
    // itself, so the messaging content depends on the controller outliving it.
    MessagingPreferences prefs;
    prefs.selectedTone = &c->selectedTone;
    prefs.customDirections = c->customDirectionsController;
    prefs.selectedLanguages = &c->selectedLanguages;
    prefs.toggleLanguage = [c](const QString& l) { c->toggleLanguage(l); };
    column->addWidget(new ExpandableCard(QStringLiteral("Messaging Preferences"), c->messagingExpanded,
        new MessagingPreferencesContent(prefs, false), body));
    column->addSpacing(12);
    column->addWidget(new ExpandableCard(
        QStringLiteral("Limits & Behavior"), c->limitsExpanded, limitsBehaviorContent(c, nullptr), body));
    return body;
}

// "Amelia" and "Northwind" give "Amelia from Northwind"; with one of them blank, the other stands
// alone without " from ". Trimming first makes a name of spaces count as blank. The result is
// never empty, which the avatar letter in reviewBody() depends on.
QString reviewTitle(const AgentController* c)
{
    const QString title = joinNonEmpty(
        { c->agentNameController->text().trimmed(), c->companyNameController->text().trimmed() }, u" from ");
    return title.isEmpty() ? QStringLiteral("Your Agent") : title;
}

// Everything is placed from the centre of the widget. The outer circle has radius 58, so in a
// 120-pixel square it leaves 2 pixels free on each side.
class ReviewCheck : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return { 120, 120 }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = QRectF(rect()).center();
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kChipGreenFill));
        p.drawEllipse(c, 58, 58);
        p.setBrush(tokens::color(tokens::kPositiveGreen));
        p.drawEllipse(c, 40, 40);
        QPen tick(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(tick);
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(c.x() - 16, c.y());
        path.lineTo(c.x() - 4, c.y() + 12);
        path.lineTo(c.x() + 18, c.y() - 12);
        p.drawPath(path);
    }
};

// Step 4. The names are read once while the body is built, so the card shows them as they stood
// when the review opened. The "Active" pill is fixed text and does not reflect a value of the
// controller.
QWidget* reviewBody(AgentController* c, QWidget* parent)
{
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("agentSetupReview"));
    auto* column = box::column(body, QMargins(0, 0, 0, 0), 0);
    auto* check = new ReviewCheck(body);
    check->setFixedSize(120, 120);
    column->addWidget(check, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    auto* ready = text(QStringLiteral("Your Agent Is Ready"), 22, 700, tokens::kTextOnSurface, body);
    ready->setAlignment(Qt::AlignCenter);
    column->addWidget(ready);
    column->addSpacing(6);
    auto* sub = text(QStringLiteral("Your LinkedIn agent is set up and will start working for you"), 14, 400,
        tokens::kSecondaryGrey, body);
    sub->setAlignment(Qt::AlignCenter);
    column->addWidget(sub);
    column->addSpacing(24);
    auto* card = styledBox(QStringLiteral("reviewAgentCard"),
        QStringLiteral("#reviewAgentCard{background:white;border:1px solid %1;border-radius:12px;}")
            .arg(tokens::css(tokens::kBorderGrey)),
        body);
    auto* row = box::row(card, QMargins(16, 14, 16, 14), 12);
    const QString title = reviewTitle(c);
    // The first letter of the title is the avatar. With no names entered the title is "Your Agent"
    // and the letter is "Y".
    auto* avatar = text(title.left(1).toUpper(), 18, 700, kSetupBlue, card, false);
    // A radius of 22 on a 44-pixel square gives a circle, so the size and the radius in the style
    // below have to change together.
    avatar->setFixedSize(44, 44);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(QStringLiteral("background:%1;border-radius:22px;color:%2;")
                              .arg(tokens::css(tokens::kIconTileBlue), tokens::css(tokens::kBrandBlue)));
    row->addWidget(avatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* name = text(title, 15, 600, tokens::kTextOnSurface, card);
    name->setObjectName(QStringLiteral("reviewAgentTitle"));
    texts->addWidget(name);
    auto* active = text(QStringLiteral("\u25CF Active"), 12, 600, tokens::kActiveGreen, card, false);
    active->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;padding:2px 8px;color:%2;")
                              .arg(tokens::css(tokens::kChipGreenFill), tokens::css(tokens::kActiveGreen)));
    texts->addWidget(active, 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    column->addWidget(card);
    column->addSpacing(24);
    column->addWidget(text(QStringLiteral("What happens next"), 16, 600, tokens::kTextOnSurface, body));
    column->addSpacing(12);
    // Both columns go through fromLatin1(), so an added row must stay within Latin-1. `icon` is
    // the name given to MaterialIcon, `text` is the sentence shown beside it.
    const struct {
        const char* icon;
        const char* text;
    } next[] = {
        { "science", "Your account will warm up gradually" },
        { "track_changes", "Leads will start appearing based on your targeting" },
        { "smart_toy", "Your agent will begin engaging automatically" },
    };
    for (const auto& n : next) {
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        auto* bubble = new QWidget(body);
        bubble->setFixedSize(36, 36);
        bubble->setAttribute(Qt::WA_StyledBackground);
        bubble->setStyleSheet(
            QStringLiteral("background:%1;border-radius:18px;").arg(tokens::css(tokens::kIconTileBlue)));
        auto* icon = new MaterialIcon(QString::fromLatin1(n.icon), 20, QColor::fromRgba(kSetupBlue), bubble);
        // Centres the 20-pixel icon in the 36-pixel bubble: 8 + 20 + 8.
        icon->move(8, 8);
        line->addWidget(bubble);
        line->addWidget(text(QString::fromLatin1(n.text), 14, 400, tokens::kTextOnSurface, body), 1);
        column->addLayout(line);
        column->addSpacing(10);
    }
    column->addSpacing(20);
    PrimaryButton::Options go;
    go.label = QStringLiteral("Go To Dashboard");
    go.height = 50;
    go.onPressed = [] { core::Navigator::instance().off(QStringLiteral("/linkedin-dashboard")); };
    auto* button = new PrimaryButton(go, body);
    button->setObjectName(QStringLiteral("agentSetupDashboard"));
    column->addWidget(button);
    return body;
}

// Steps count from 1. An unknown number gets an empty widget instead of null, because buildStep()
// puts the result straight into a layout.
QWidget* stepBody(AgentController* c, int step, QWidget* parent)
{
    switch (step) {
    case 1:
        return profileBody(c, parent);
    case 2:
        return targetingBody(c, parent);
    case 3:
        return automationBody(c, parent);
    case 4:
        return reviewBody(c, parent);
    default:
        return new QWidget(parent);
    }
}

} // namespace agent_setup_view

SetupProgressBar::SetupProgressBar(int currentStep, int totalSteps, QWidget* parent)
    : QWidget(parent)
    , m_current(currentStep)
    , m_total(std::max(1, totalSteps))
{
    setObjectName(QStringLiteral("setupProgressBar"));
    setFixedHeight(6);
}

void SetupProgressBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double gap = 6;
    // The gaps are taken off first and the rest is shared out. At a width of 318 with 4 steps, w =
    // (318 - 18) / 4 = 75; the segments start at 0, 81, 162 and 243, and the last ends exactly at
    // 318.
    const double w = (width() - gap * (m_total - 1)) / m_total;
    for (int i = 0; i < m_total; ++i) {
        // The current step counts as filled: at step 2, segments 0 and 1 are blue and 2 and 3 are
        // grey.
        p.setBrush(QColor::fromRgba(i < m_current ? agent_setup_view::kSetupBlue : agent_setup_view::kSetupLightGrey));
        p.drawRoundedRect(QRectF(i * (w + gap), 0, w, 6), 3, 3);
    }
}

// `frame` holds everything built for the current step; `scroll` and `body` lie inside it and are
// replaced together with it in buildStep(). `controller` becomes null if the controller is
// destroyed first.
struct AgentScreen::Private {
    explicit Private(AgentScreen* q)
        : lifetime(q)
    {
    }
    QPointer<AgentController> controller;
    QVBoxLayout* column = nullptr;
    QWidget* frame = nullptr;
    QWidget* body = nullptr;
    QScrollArea* scroll = nullptr;
    core::Lifetime lifetime;
};

AgentScreen::AgentScreen(AgentController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    d->controller = controller;
    d->column = compact_screen::screenColumn(this, QStringLiteral("agentSetupScreen"));
    // Without a controller there is no step to show, and the screen stays an empty column;
    // stepBody() then returns null.
    if (!controller)
        return;
    // There is no separate first call to buildStep(): the opening step is also built through this
    // subscription.
    controller->currentStep.subscribe(d->lifetime, [this](int step) { buildStep(step); });
    connect(controller, &AgentController::scrollToTopRequested, this, [this] {
        if (!d->scroll)
            return;
        // No start value is set, so the animation runs from wherever the bar stands now to 0, the
        // top. Its parent is the scroll area, so if the step changes halfway, it is destroyed
        // along with the bar it moves.
        auto* anim = new QPropertyAnimation(d->scroll->verticalScrollBar(), "value", d->scroll);
        anim->setDuration(300);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setEndValue(0);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

AgentScreen::~AgentScreen() = default;

// The pointer is good only until the next step change, when buildStep() replaces the body.
QWidget* AgentScreen::stepBody() const
{
    return d->body;
}

void AgentScreen::buildStep(int step)
{
    using namespace agent_setup_view;
    AgentController* c = d->controller;
    // The step is often changed by a button inside this very frame, whose handler is still
    // running. Deleting at once would destroy the button under it, so deletion waits for the event
    // loop. Hiding straight away keeps the old and new frames from being laid out together in the
    // meantime.
    if (d->frame) {
        d->frame->hide();
        d->frame->deleteLater();
    }
    d->frame = new QWidget(this);
    auto* column = box::column(d->frame, QMargins(0, 0, 0, 0), 0);
    // The review drops the app bar, progress bar and bottom buttons; its only button is the
    // dashboard one in its own body.
    const bool review = step == 4;
    if (!review) {
        CustomAppBar::Options bar;
        bar.title = QStringLiteral("Agent Setup");
        bar.showBackButton = true;
        bar.centerTitle = true;
        QPointer<AgentController> guard(c);
        bar.onBackPressed = [guard] {
            if (guard)
                guard->onBack();
        };
        auto* appBar = new CustomAppBar(bar, d->frame);
        appBar->setObjectName(QStringLiteral("agentSetupAppBar"));
        column->addWidget(appBar);
    }
    d->scroll = new QScrollArea(d->frame);
    d->scroll->setObjectName(QStringLiteral("agentSetupScroll"));
    d->scroll->setFrameShape(QFrame::NoFrame);
    d->scroll->setWidgetResizable(true);
    d->scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("agentSetupInner"));
    // The inner widget paints its own background and takes over the screen's palette, so the
    // scrolled area matches the screen around it.
    inner->setAutoFillBackground(true);
    inner->setPalette(palette());
    // The review has no top margin because its distance from the top is added outside the scroll
    // area further down.
    auto* centre = box::row(inner, QMargins(20, review ? 0 : 16, 20, 24));
    auto* lane = new QWidget(inner);
    lane->setMaximumWidth(kMaxBodyWidth);
    auto* laneColumn = box::column(lane, QMargins(0, 0, 0, 0), 0);
    if (!review) {
        laneColumn->addWidget(new SetupProgressBar(step, 4, lane));
        laneColumn->addSpacing(24);
    }
    // The qualification is needed: inside this class the plain name finds the member stepBody(),
    // which takes no arguments, before the function in the namespace.
    d->body = agent_setup_view::stepBody(c, step, lane);
    laneColumn->addWidget(d->body);
    laneColumn->addStretch(1);
    centre->addWidget(lane, 1, Qt::AlignTop);
    d->scroll->setWidget(inner);
    // Added before the scroll area so that it lies above it. It is 8 % of the height at the time
    // of building, for example 64 at 800, and does not follow a later resize.
    if (review)
        column->addSpacing(int(height() * 0.08));
    // The stretch gives the scroll area all spare height. The buttons below are added to the frame
    // and not to the scrolled content, so they stay in view however long the step is.
    column->addWidget(d->scroll, 1);
    if (!review) {
        auto* bottom = new QWidget(d->frame);
        auto* bcol = box::row(bottom, QMargins(20, 8, 20, 16));
        auto* buttons = new QWidget(bottom);
        buttons->setMaximumWidth(kMaxBodyWidth);
        auto* bl = box::column(buttons, QMargins(0, 0, 0, 0), 8);
        QPointer<AgentController> guard(c);
        PrimaryButton::Options primary;
        // Only the label changes at step 3. The handler is the same onContinue(), so the
        // controller decides what a press means from its own step.
        primary.label = step == 3 ? QStringLiteral("Finish") : QStringLiteral("Continue");
        primary.height = 50;
        primary.onPressed = [guard] {
            if (guard)
                guard->onContinue();
        };
        auto* next = new PrimaryButton(primary, buttons);
        next->setObjectName(QStringLiteral("agentSetupPrimary"));
        bl->addWidget(next);
        // Skip appears at step 2 only and goes straight to finishSetup(), passing over step 3.
        if (step == 2) {
            PrimaryButton::Options skip;
            skip.label = QStringLiteral("Skip");
            skip.height = 50;
            skip.backgroundColor = QColor::fromRgba(kSetupLightGrey);
            skip.labelColor = QColor::fromRgba(tokens::kSecondaryGrey);
            skip.onPressed = [guard] {
                // The guard is tested first, since isSaving is read through it. A press while a
                // save is running is ignored, so that tapping twice does not start a second one.
                if (guard && !guard->isSaving.peek())
                    QCoro::connect(guard->finishSetup(), guard.data(), [] {});
            };
            auto* s = new PrimaryButton(skip, buttons);
            s->setObjectName(QStringLiteral("agentSetupSkip"));
            bl->addWidget(s);
        }
        bcol->addWidget(buttons, 1);
        column->addWidget(bottom);
    }
    d->column->addWidget(d->frame);
    // Qt keeps a child hidden when it is created after its parent is already on screen, which is
    // the case at each step change, so the frame is shown explicitly.
    d->frame->show();
}

void AgentBinding::dependencies()
{
    core::ServiceLocator::instance().lazyPut<AgentController>();
}
