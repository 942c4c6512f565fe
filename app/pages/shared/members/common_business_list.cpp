/*
 * Builds a pressable card for one business: avatar, three lines of text, an optional status pill,
 * and a side column with a chevron and contact buttons. Everything is laid out once in the
 * constructor from the options, which the card keeps because its button handlers call the
 * callbacks in them later. Texts, pill and chevron let the mouse through, so a press on them
 * reaches the card, while the contact buttons take their own clicks. Two static helpers make ready
 * callbacks for those buttons.
 */
#include "pages/shared/members/common_business_list.h"

#include "common_widgets/icons/icon_button.h"
#include "common_widgets/pressable_card/pressable_card_row.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/shared/records/contact_action_buttons.h"
#include "utils/link_launcher.h"
#include "utils/design_tokens.h"
#include "utils/methods.h"
#include "utils/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The glyph is 18 px inside a 32 px bordered button. The object name lets a caller find the
// button, and the tip goes through the plain-text helper before it is set.
QToolButton* businessCardAction(const QString& icon, const QString& name, const QString& tip, QWidget* parent)
{
    QToolButton* b = centredGlyphButton(
        QSize(32, 32), [&](QWidget* on) -> QWidget* { return profile::icon(icon, 18, tokens::kBrandBlue, on); },
        parent);
    b->setObjectName(name);
    b->setToolTip(plainToolTip(tip));
    b->setStyleSheet(QStringLiteral("QToolButton{border:1px solid %1;border-radius:8px;background:white;}")
                         .arg(tokens::css(tokens::kPanelBorder)));
    return b;
}

QLabel* businessCardLine(const QString& text, int px, int weight, tokens::Colour colour, const QString& name)
{
    QLabel* l = profile::label(text, px, weight, colour);
    l->setObjectName(name);
    // Record text is shown literally, so a name such as "<b>A</b>" is not rendered as markup.
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(0);
    // With the width hint ignored and no minimum, a long text cannot widen the card; the label
    // takes whatever width the layout leaves it.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

// The base is initialised before `m_o`, so it reads `options` while that is still intact. After
// the move only `m_o` may be used, as the body does.
CommonBusinessList::CommonBusinessList(Options options, QWidget* parent)
    : PressableCard(options.selected, options.onTap, options.onLongPress, parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("businessCard"));
    QHBoxLayout* row = pressableCardRow(
        this, m_o.selectionMode, m_o.selected, m_o.title, m_o.pictureUrl, QStringLiteral("businessCardAvatar"));

    const tokens::Colour accent = m_o.selected ? tokens::kBrandBlue : tokens::kTextOnSurface;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    QLabel* title = businessCardLine(m_o.title, 15, 700, accent, QStringLiteral("businessCardTitle"));
    QLabel* subtitle = businessCardLine(m_o.subtitle, 13, 400,
        m_o.selected ? tokens::kBrandBlue : tokens::kSecondaryGrey, QStringLiteral("businessCardSubtitle"));
    // A long name or person ends in "…".
    profile::elide(title);
    profile::elide(subtitle);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    QString counts = m_o.countsText;
    // The follow-up joins the counts on one line: "3 deals" with "in_progress" gives "3 deals  •
    // In Progress". A blank status adds neither text nor dot.
    if (!m_o.followUpStatus.trimmed().isEmpty())
        counts += QStringLiteral("  •  ") + formatStatus(m_o.followUpStatus); // "in_progress" reads "In Progress"
    QLabel* line = businessCardLine(counts, 12, 400, tokens::kSecondaryGrey, QStringLiteral("businessCardCounts"));
    // This line wraps where the two above are elided, so the card can grow taller for it.
    line->setWordWrap(true);
    texts->addWidget(line);
    // A status of spaces only counts as none and leaves the pill out.
    if (!m_o.status.trimmed().isEmpty()) {
        // The match is exact and made on the raw value, before formatting: "Active" gets the green
        // pair, any other text the slate ink on the toolbar fill.
        const bool active = m_o.status == u"Active";
        const tokens::Colour ink = active ? tokens::kChipGreenText : tokens::kChipSlateText;
        auto* pill = new QLabel(this);
        pill->setObjectName(QStringLiteral("businessCardStatus"));
        pill->setAttribute(Qt::WA_TransparentForMouseEvents);
        pill->setTextFormat(Qt::PlainText);
        pill->setText((m_o.hideDot ? QString() : QStringLiteral("● ")) + formatStatus(m_o.status));
        pill->setStyleSheet(
            QStringLiteral("QLabel{background:%1;color:%2;border-radius:9px;padding:1px 8px;"
                           "font-size:11px;font-weight:600;}")
                .arg(tokens::css(active ? tokens::kChipGreenFill : tokens::kEditorToolbarFill), tokens::css(ink)));
        texts->addWidget(pill, 0, Qt::AlignLeft);
    }
    // The stretch of 1 gives the spare width to the texts; the side column stays as wide as its
    // buttons need.
    row->addLayout(texts, 1);

    auto* side = new QVBoxLayout;
    side->setSpacing(6);
    QLabel* chevron = profile::icon(
        QStringLiteral("chevron_right"), 20, m_o.selected ? tokens::kBrandBlue : tokens::kSecondaryGrey);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    side->addWidget(chevron, 0, Qt::AlignRight);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    // The call button exists only when there is a callback, so its handler calls it unchecked. The
    // mail button is built either way and must test its callback on each click, since calling an
    // empty std::function throws.
    if (m_o.onCall) {
        m_call = businessCardAction(
            QStringLiteral("call"), QStringLiteral("businessCardCall"), QStringLiteral("Call"), this);
        connect(m_call, &QAbstractButton::clicked, this, [this] { m_o.onCall(); });
        buttons->addWidget(m_call);
    }
    m_mail = businessCardAction(
        QStringLiteral("mail_outline"), QStringLiteral("businessCardMail"), QStringLiteral("Email"), this);
    connect(m_mail, &QAbstractButton::clicked, this, [this] {
        if (m_o.onMail)
            m_o.onMail();
    });
    buttons->addWidget(m_mail);
    side->addLayout(buttons);
    row->addLayout(side);
    setMinimumHeight(84);
}

// The callback may outlive the page, so it holds a copy of the number and a guarded pointer. An
// empty number or a destroyed page makes the click do nothing.
std::function<void()> CommonBusinessList::callAction(const QString& number, QWidget* page)
{
    return [number, page = QPointer<QWidget>(page)] {
        if (!number.isEmpty() && page)
            LinkLauncher::phone(number, page);
    };
}

// Captures copies and needs no page. Unlike `callAction`, it passes an empty address on instead of
// ignoring the click.
std::function<void()> CommonBusinessList::mailAction(const QString& email, const QString& name)
{
    return [email, name] { contact_actions::launchEmailOrTellMissing(email, name); };
}
