/*
 * Builds the widgets of a contact picker from plain values and callbacks. personCard() assembles a
 * card from a painted check circle, styled labels and the widget cardAction() picks for its state;
 * a click on the card runs the toggle callback, the button the add callback. Cards keep the state
 * they were built with, so a new state needs a new card, whereas SelectionBar is updated in place
 * through present(). Selection and progress are held by the caller.
 */
#include "pages/shared/add_leads/compact/picker_parts.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace add_leads_picker {

namespace {

// A painted circle with a tick: green when added, blue when selected, a bare outline otherwise. It
// lets mouse events through, so a click on it toggles the card beneath.
class PickerCheck : public QWidget {
public:
    PickerCheck(CardState state, QWidget* parent)
        : QWidget(parent)
        , m_state(state)
    {
        setObjectName(QStringLiteral("pickerCheck"));
        // The tick in paintEvent() is drawn at fixed coordinates that assume this 20 by 20 size.
        setFixedSize(20, 20);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 1.5 pixel pen reaches 0.75 beyond the ellipse's edge; the inset of 1 keeps the
        // outline from being clipped by the widget.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        // Added is tested first, so a card that is both added and selected shows the green circle.
        if (m_state.added) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(tokens::kEmerald));
        } else if (m_state.selected) {
            p.setPen(QPen(QColor::fromRgba(tokens::kBrandBlue), 1.5));
            p.setBrush(QColor::fromRgba(tokens::kBrandBlue));
        } else {
            p.setPen(QPen(QColor::fromRgba(tokens::kSlateBorder), 1.5));
            p.setBrush(Qt::NoBrush);
        }
        p.drawEllipse(r);
        if (m_state.added || m_state.selected) {
            p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QPointF pts[] = { { 5.5, 10.5 }, { 8.5, 13.5 }, { 14.5, 7 } };
            p.drawPolyline(pts, 3);
        }
    }

private:
    CardState m_state;
};

// The clickable surface of a card. The Add button accepts its own mouse presses, so pressing it
// does not toggle the selection as well.
class PickerCard : public QWidget {
public:
    PickerCard(std::function<void()> onToggle, bool added, QWidget* parent)
        : QWidget(parent)
        , m_onToggle(std::move(onToggle))
        , m_added(added)
    {
        setCursor(added ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Acting on release inside the card lets the user cancel by dragging off it. An added card
        // ignores clicks, matching its plain arrow cursor, and an empty callback is allowed.
        if (event->button() == Qt::LeftButton && !m_added && rect().contains(event->position().toPoint()) && m_onToggle)
            m_onToggle();
    }

private:
    std::function<void()> m_onToggle;
    bool m_added;
};

} // namespace

QLabel* styledLabel(const QString& text, const QString& style, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // QLabel guesses the format by default, so a contact named "<b>Ann</b>" would be rendered as
    // markup; plain text shows it literally.
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    return l;
}

// Running is tested before done, so an action that is both still shows the spinner. Whichever
// widget is returned belongs to `parent`; the caller just places it in a layout.
QWidget* cardAction(const ActionTexts& texts, bool running, bool done, std::function<void()> onRun, QWidget* parent)
{
    if (running) {
        auto* spin = new CircularProgress(20, QColor::fromRgba(tokens::kBrandBlue), parent);
        spin->setObjectName(texts.runningName);
        return spin;
    }
    if (done) {
        auto* chip = styledLabel(QStringLiteral("✓ ") + texts.done,
            QStringLiteral("color:%1;background:%2;border-radius:10px;padding:3px 8px;font-weight:600;"
                           "border:none;")
                .arg(tokens::css(tokens::kEmerald), tokens::css(tokens::kAddedTint)),
            parent);
        chip->setObjectName(texts.doneName);
        return chip;
    }
    auto* button = styledButton(texts.button, texts.buttonName,
        QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;"
                       "padding:6px 14px;font-weight:600;}")
            .arg(tokens::css(tokens::kBrandBlue)),
        parent);
    // The button is also the connection's context, so the stored callback goes away with it.
    QObject::connect(button, &QPushButton::clicked, button, [onRun = std::move(onRun)] {
        if (onRun)
            onRun();
    });
    return button;
}

QString addCountText(qsizetype n, const QString& noun)
{
    // Only 1 is singular, so 0 gives "Add 0 contacts". The plural is a bare "s", so the noun must
    // be one that takes it.
    return QStringLiteral("Add ") + QString::number(n) + u' ' + noun + (n == 1 ? QString() : QStringLiteral("s"));
}

QWidget* personCard(qint64 id, const CardTexts& texts, CardState state, std::function<void()> onToggle,
    std::function<void()> onAdd, QWidget* parent)
{
    auto* card = new PickerCard(std::move(onToggle), state.added, parent);
    card->setObjectName(QStringLiteral("pickerCard:") + QString::number(id));
    // A plain QWidget subclass does not paint a style sheet's background and border without this
    // attribute.
    card->setAttribute(Qt::WA_StyledBackground, true);
    // The style sheet below does not read this property; it lets code that sees the card as a mere
    // QWidget ask for its state.
    card->setProperty("selected", state.selected);
    // The colon in the object name must be escaped, or the selector would read what follows as a
    // pseudo-state: id 42 gives "#pickerCard\:42". Selecting by id also keeps the border off the
    // child widgets.
    card->setStyleSheet(QStringLiteral("#pickerCard\\:%1{background:%2;border:1px solid %3;border-radius:12px;}")
                            .arg(id)
                            .arg(state.selected ? tokens::css(tokens::kChosenFill) : QStringLiteral("white"),
                                state.selected ? tokens::css(tokens::kBrandBlue) : tokens::css(tokens::kBorderGrey)));
    auto* row = box::row(card, QMargins(12, 10, 12, 10), 10);
    row->addWidget(new PickerCheck(state, card));
    auto* avatar = styledLabel(texts.initials,
        QStringLiteral("background:%1;color:%2;border-radius:19px;font-weight:600;border:none;")
            .arg(tokens::css(tokens::kIconTileBlue), tokens::css(tokens::kBrandBlue)),
        card);
    avatar->setObjectName(QStringLiteral("pickerInitials"));
    // A side of 38 with the sheet's 19 pixel radius makes the tile a circle.
    avatar->setFixedSize(38, 38);
    avatar->setAlignment(Qt::AlignCenter);
    row->addWidget(avatar);
    auto* texts_ = new QVBoxLayout;
    texts_->setSpacing(2);
    auto* name = styledLabel(texts.fullName.isEmpty() ? QStringLiteral("Unknown") : texts.fullName,
        QStringLiteral("color:%1;font-weight:600;border:none;background:transparent;")
            .arg(tokens::css(tokens::kTextPrimarySlate)),
        card);
    name->setObjectName(QStringLiteral("pickerName"));
    // The card is as wide as the phone: a long name, title or address ends in "…".
    profile::elide(name);
    texts_->addWidget(name);
    // Adds nothing for an empty text, so a contact without a subtitle or e-mail gets a shorter
    // card rather than a blank line.
    const auto addLine = [&](const QString& text, tokens::Colour colour, const QString& objectName) {
        if (text.isEmpty())
            return;
        QLabel* line = styledLabel(text,
            QStringLiteral("color:%1;font-size:12px;border:none;background:transparent;").arg(tokens::css(colour)),
            card);
        line->setObjectName(objectName);
        profile::elide(line);
        texts_->addWidget(line);
    };
    addLine(texts.subtitle, tokens::kTextCaptionSlate, QStringLiteral("pickerSubtitle"));
    addLine(texts.email, tokens::kBrandBlue, QStringLiteral("pickerEmail"));
    // The stretch gives the texts all spare width, which keeps the action at the right end of the
    // card.
    row->addLayout(texts_, 1);
    // The braces fill ActionTexts by position: two wordings, then the object names of button, chip
    // and spinner. The order must follow the struct, as all five are strings and a swap would
    // still compile.
    row->addWidget(cardAction({ QStringLiteral("Add"), QStringLiteral("Added"), QStringLiteral("pickerAdd"),
                                  QStringLiteral("pickerAdded"), QStringLiteral("pickerAdding") },
        state.adding, state.added, std::move(onAdd), card));
    return card;
}

SelectionBar::SelectionBar(std::function<void()> onClear, std::function<void()> onAdd, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pickerSelectionBar"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#pickerSelectionBar{background:white;border-top:1px solid %1;}")
                      .arg(tokens::css(tokens::kBorderGrey)));
    auto* row = box::row(this, QMargins(16, 12, 16, 12), 12);
    m_clear = styledButton(QStringLiteral("Clear"), QStringLiteral("pickerClear"),
        QStringLiteral("QPushButton{background:white;color:%1;border:1px solid %1;"
                       "border-radius:8px;font-weight:600;}")
            .arg(tokens::css(tokens::kBrandBlue)),
        this);
    m_clear->setFixedHeight(44);
    QObject::connect(m_clear, &QPushButton::clicked, this, [onClear] {
        if (onClear)
            onClear();
    });
    PrimaryButton::Options o;
    o.label = QStringLiteral("Add");
    o.height = 44;
    o.backgroundColor = QColor::fromRgba(tokens::kBrandBlue);
    o.spinnerColor = Qt::white;
    o.onPressed = std::move(onAdd);
    m_add = new PrimaryButton(o, this);
    m_add->setObjectName(QStringLiteral("pickerAddSelected"));
    // Stretches of 1 and 2 share the spare width so that the add button gets twice as much as
    // Clear.
    row->addWidget(m_clear, 1);
    row->addWidget(m_add, 2);
}

// Call this after each change of selection or progress. A count of 0 hides the whole bar; 3 with
// "lead" shows it with "Add 3 leads".
void SelectionBar::present(qsizetype count, const QString& noun, bool busy)
{
    setVisible(count > 0);
    m_add->setLabel(addCountText(count, noun));
    m_add->setLoading(busy);
}

QWidget* centredMessage(const QString& text, QWidget* parent)
{
    auto* l
        = styledLabel(text, QStringLiteral("color:%1;font-size:14px;").arg(tokens::css(tokens::kDisabledText)), parent);
    l->setObjectName(QStringLiteral("pickerMessage"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    // The same minimum height as centredSpinner(), so going from loading to a message does not
    // shrink the area.
    l->setMinimumHeight(160);
    return l;
}

// The outer box takes the height while its layout centres the fixed-size spinner inside it.
QWidget* centredSpinner(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("pickerSpinner"));
    box->setMinimumHeight(160);
    auto* l = new QHBoxLayout(box);
    l->addWidget(new CircularProgress(32, QColor::fromRgba(tokens::kBrandBlue), box), 0, Qt::AlignCenter);
    return box;
}

} // namespace add_leads_picker
