/*
 * Provides the painted parts of the LinkedIn screens, such as status badges, avatars, a switch and
 * the agent selector, with the text and colour rules behind them. A status string becomes a label
 * and colours through linkedinStatusStyle(), which the badge keeps for its painting. Avatars start
 * with a drawn fallback and repaint when loadWebPicture() delivers a picture. The selector draws
 * its current choice, builds its menu from the same options and reports a pick through onChanged,
 * with the all-agents entry standing for an empty choice.
 */
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/network_image/network_image_cache.h"
#include "utils/design_tokens.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace linkedin_kit {

QColor tinted(const QColor& c, double alpha)
{
    // Sets the alpha outright, from 0 to 1, whatever alpha `c` had.
    QColor out = c;
    out.setAlphaF(alpha);
    return out;
}

QFont badgeFont()
{
    QFont f;
    f.setPixelSize(11);
    f.setWeight(QFont::Medium);
    return f;
}

} // namespace linkedin_kit

namespace {

// Asks for the picture at a web address (http or https; nothing for any
// other) and has `owner` keep it in `into` and repaint once it arrives.
void loadWebPicture(QWidget* owner, const QString& url, QImage& into)
{
    const QUrl address(url);
    if (url.isEmpty() || !address.isValid() || (address.scheme() != u"https" && address.scheme() != u"http"))
        return;
    // The request may outlast the widget, so the callback checks this pointer before it writes
    // through `target`. That makes it a rule that `into` is a member of `owner`; a local variable
    // would be gone by then.
    QPointer<QWidget> self(owner);
    QImage* const target = &into; // a member of owner: alive while self is
    NetworkImageCache::instance().load(address, owner, [self, target](const QImage& image) {
        // A failed load leaves the old image, so the drawn fallback stays.
        if (!self || image.isNull())
            return;
        *target = image;
        self->update();
    });
}

} // namespace

LinkedinStatusStyle linkedinStatusStyle(const QString& status)
{
    static const struct {
        const char* key;
        const char* label;
        QRgb color;
    } exact[] = {
        { "enriched", "Enriched", tokens::kLiveGreen },
        { "connected", "Connected", tokens::kActiveGreen },
        { "replied", "Replied", tokens::kTeal },
        { "captured", "Captured", tokens::kAudienceGrowing },
        { "messaged_1", "Messaged", tokens::kAccentBlue },
        { "chitchat_active", "Chitchat", tokens::kBrandBlueDeep },
        { "invited", "Invited", tokens::kAccentIndigo },
        { "invite_sent", "Invite Sent", tokens::kAudienceInfluencer },
        { "warmed", "Warmed", tokens::kWarningOrange },
        { "linkedin_rate_limited", "Rate Limited", tokens::kChipAmberText },
        { "ghosted", "Ghosted", tokens::kTextCaptionSlate },
        { "disqualified", "Disqualified", tokens::kStatusPink },
        { "opening_dm_failed", "DM Failed", tokens::kOpenToWorkOrange },
        { "invite_failed", "Invite Failed", tokens::kDestructiveRed },
        { "active", "Active", tokens::kActiveGreen },
        { "paused", "Paused", tokens::kTextCaptionSlate },
        { "queued", "Queued", tokens::kAccentIndigo },
    };
    // Tried in this order after the exact names, and the first match wins. "invite_send_failed"
    // holds both "fail" and "invite" and comes out red because "fail" stands first, so keep the
    // failure entries at the top.
    static const struct {
        const char* part;
        QRgb color;
    } containing[] = {
        { "fail", tokens::kDestructiveRed },
        { "disqualif", tokens::kStatusPink },
        { "messaged", tokens::kAccentBlue },
        { "invite", tokens::kAudienceInfluencer },
        { "warm", tokens::kWarningOrange },
    };
    // Matching ignores case and outer blanks, so " Queued " finds "queued". The humanised labels
    // below are made from the status as given, not from this key.
    const QString key = status.trimmed().toLower();
    const auto style = [](const QString& label, QRgb rgb) {
        const QColor c = QColor::fromRgb(rgb);
        return LinkedinStatusStyle { label, c, linkedin_kit::tinted(c, 0.13) };
    };
    if (key.isEmpty())
        return { QStringLiteral("—"), QColor::fromRgb(tokens::kSecondaryGrey), QColor::fromRgb(tokens::kQuietFill) };
    // The table can drop detail on purpose-made keys: "messaged_1" shows as "Messaged", while
    // "messaged_2" is not listed, matches "messaged" below and shows as "Messaged 2" in the same
    // colour.
    for (const auto& row : exact)
        if (key == QLatin1String(row.key))
            return style(QString::fromLatin1(row.label), row.color);
    for (const auto& row : containing)
        if (key.contains(QLatin1String(row.part)))
            return style(linkedinHumanise(status), row.color);
    // An unknown status still gets a readable label, in a neutral colour.
    return style(linkedinHumanise(status), tokens::kTextCaptionSlate);
}

QString linkedinHumanise(const QString& status)
{
    // A run of blanks and underscores counts as one separator, so "IN__PROGRESS now" becomes "In
    // Progress Now". A text of separators alone leaves no words and gives the dash.
    static const QRegularExpression separators(QStringLiteral("[\\s_]+"));
    QStringList words;
    for (const QString& piece : status.split(separators, Qt::SkipEmptyParts))
        words << piece.left(1).toUpper() + piece.mid(1).toLower();
    return words.isEmpty() ? QStringLiteral("—") : words.join(QLatin1Char(' '));
}

QString linkedinInitials(const QString& name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    if (parts.size() == 1)
        return parts.front().left(1).toUpper();
    // Only the first and last words count: "one two three" gives "OT". A single word gives one
    // letter, not two.
    return (parts.front().left(1) + parts.back().left(1)).toUpper();
}

const LinkedinAccountModel& linkedinAllAgentsSentinel()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    // The id of 0 is the mark that choose() tests for, so a real agent must not carry it.
    static const LinkedinAccountModel all = [] {
        LinkedinAccountModel m;
        m.id = 0;
        m.agentName = QStringLiteral("All Agents");
        return m;
    }();
    return all;
}

LinkedinStatusBadge::LinkedinStatusBadge(const QString& status, const QString& suffix, QWidget* parent)
    : QLabel(parent)
    , m_style(linkedinStatusStyle(status))
{
    setTextFormat(Qt::PlainText);
    setFont(linkedin_kit::badgeFont());
    setText(suffix.isEmpty() ? m_style.label : m_style.label + QLatin1Char(' ') + suffix);
    // The badge does not grow past its hint but may be squeezed below it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Its paint ends a text longer than the badge in "…".
    setProperty("elidesItself", true);
}

QSize LinkedinStatusBadge::sizeHint() const
{
    // Painting insets the text by 6 on each side, 12 in all, so at this width 8 px are spare and
    // nothing is cut.
    return { fontMetrics().horizontalAdvance(text()) + 20, 20 };
}

QSize LinkedinStatusBadge::minimumSizeHint() const
{
    // QLabel would ask for the whole text as its minimum; this lets a layout squeeze the badge
    // until 28 - 12 = 16 px are left for the text.
    return { 28, 20 };
}

void LinkedinStatusBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_style.background);
    // The radius is half the height of 20, which makes the ends fully round.
    p.drawRoundedRect(QRectF(rect()), 10, 10);
    p.setPen(m_style.color);
    const QRect inner = rect().adjusted(6, 0, -6, 0);
    p.drawText(inner, Qt::AlignCenter, shown_text::elided(fontMetrics(), text(), Qt::ElideRight, inner.width()));
}

LinkedinAgentAvatar::LinkedinAgentAvatar(const QString& name, const QString& url, int size, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
    , m_size(size)
{
    setFixedSize(size, size);
    // Until a picture arrives, and for good if none does, paintEvent() draws the initial instead.
    loadWebPicture(this, url, m_image);
}

QString LinkedinAgentAvatar::initial() const
{
    const QString trimmed = m_name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

QColor LinkedinAgentAvatar::colorFor(const QString& name)
{
    static const tokens::Colour palette[] = { tokens::kInfoBlue, tokens::kAccentViolet, tokens::kPositiveGreen,
        tokens::kAccentAmber, tokens::kDangerRed };
    // A stable hash of the name's UTF-16 units, the same in every run.
    quint32 h = 2166136261u;
    // The unsigned product wraps at 32 bits, which is well defined. An empty name skips the loop,
    // and 2166136261 % 5 is 1, so it gets kAccentViolet. The divisor must equal the palette's
    // length, and changing either gives existing names other colours.
    for (const QChar ch : name)
        h = (h ^ ch.unicode()) * 16777619u;
    return QColor::fromRgb(palette[h % 5]);
}

QColor LinkedinAgentAvatar::tint() const
{
    return colorFor(m_name);
}

void LinkedinAgentAvatar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0.5, 0.5, m_size - 1, m_size - 1);
    if (!m_image.isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle);
        p.setClipPath(clip);
        // Covers the square and centres the overflow: for a 200 by 100 picture in a 40 px avatar,
        // `scaled` is 80 by 40 and the target starts at x = (40 - 80) / 2 = -20, so the middle
        // shows undistorted.
        const QSize scaled = m_image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        p.drawImage(target, m_image);
        // The ring below is drawn over the picture's edge and must not be cut by its clip.
        p.setClipping(false);
    } else {
        const QColor c = tint();
        p.setPen(Qt::NoPen);
        // The tint is nearly transparent, so white goes under it; otherwise an overlapped
        // neighbour in a stack would show through.
        p.setBrush(Qt::white);
        p.drawEllipse(circle);
        p.setBrush(linkedin_kit::tinted(c, 0.15));
        p.drawEllipse(circle);
        QFont f = font();
        // The letter scales with the avatar but not below 8 px: size 28 gives 11.76, rounded to
        // 12, while size 16 gives 7 and is raised to 8.
        f.setPixelSize(std::max(8, int(std::lround(m_size * 0.42))));
        f.setBold(true);
        p.setFont(f);
        p.setPen(c);
        p.drawText(rect(), Qt::AlignCenter, initial());
    }
    if (m_ring) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1.5));
        // The ring's line runs 1 px inside the widget, so its 1.5 px stroke lies between 0.25 and
        // 1.75 px and is not cut off at the edge.
        p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

LinkedinSwitch::LinkedinSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    // QAbstractButton then flips the state on a click and repaints; paintEvent() only has to read
    // isChecked().
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void LinkedinSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? QColor::fromRgba(tokens::kBrandBlue) : QColor::fromRgb(tokens::kSlateBorder));
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setBrush(Qt::white);
    // The knob keeps 2 px clear all round: a switch of 36 by 20 has a knob of 16, at x = 2 when
    // off and x = 18 when on.
    const double knob = height() - 4;
    p.drawEllipse(QRectF(isChecked() ? width() - knob - 2 : 2, 2, knob, knob));
}

LinkedinStackedMiniAvatars::LinkedinStackedMiniAvatars(
    const QList<LinkedinAccountModel>& agents, int size, int maxVisible, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    setObjectName(QStringLiteral("linkedinStackedMiniAvatars"));
    // At most three avatars are made, whatever maxVisible says, and a negative value counts as 0.
    const int n = int(std::min<qsizetype>(agents.size(), std::clamp(maxVisible, 0, 3)));
    // Each avatar starts 0.55 of a size after the one before and, being created later, lies on top
    // of it. Three at size 28 start at 0, 15 and 31, and the width below comes to 31 + 28 = 59,
    // exactly the last one's right edge.
    const double step = 0.55 * size;
    for (int i = 0; i < n; ++i) {
        auto* a = new LinkedinMiniAvatar(agents[i].agentName, agents[i].agentAvatarUrl, size, this);
        a->setRing(true);
        a->move(int(std::lround(i * step)), 0);
        m_avatars << a;
    }
    // With no avatars the widget keeps the room of one, for the group symbol that paintEvent()
    // draws.
    setFixedSize(n == 0 ? size : int(std::lround(step * (n - 1))) + size, size);
}

void LinkedinStackedMiniAvatars::paintEvent(QPaintEvent*)
{
    // The avatars are child widgets and paint themselves.
    if (!m_avatars.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue = QColor::fromRgba(tokens::kBrandBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(linkedin_kit::tinted(blue, 0.12));
    p.drawEllipse(QRectF(0, 0, m_size, m_size));
    // Two heads and shoulders, 0.55 of the disc.
    const double g = 0.55 * m_size;
    const QRectF box((m_size - g) / 2, (m_size - g) / 2, g, g);
    p.setBrush(blue);
    p.drawEllipse(QRectF(box.left() + g * 0.12, box.top() + g * 0.1, g * 0.36, g * 0.36));
    p.drawEllipse(QRectF(box.left() + g * 0.52, box.top() + g * 0.1, g * 0.36, g * 0.36));
    // Angles are in sixteenths of a degree, so this is the upper half of the ellipse, a pair of
    // shoulders. The two halves overlap between 0.4 and 0.6 of the box.
    p.drawPie(QRectF(box.left(), box.top() + g * 0.5, g * 0.6, g * 0.7), 0, 180 * 16);
    p.drawPie(QRectF(box.left() + g * 0.4, box.top() + g * 0.5, g * 0.6, g * 0.7), 0, 180 * 16);
}

QString linkedinAgentCountText(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" agent") : QStringLiteral(" agents"));
}

LinkedinAgentSelectorDesktop::LinkedinAgentSelectorDesktop(Options options, QWidget* parent)
    : QAbstractButton(parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("linkedinAgentSelectorDesktop"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(m_o.width, m_o.height);
    // A smaller avatar goes with the one-line form.
    const int avatar = m_o.showSubtitle ? 28 : 22;
    // The avatar is chosen once, here: the selected agent, else the stack when "all" is offered,
    // else a nameless one showing "?". choose() changes neither it nor m_o, so a pick by itself
    // does not alter what the button shows.
    if (m_o.selected) {
        auto* a = new LinkedinMiniAvatar(m_o.selected->agentName, m_o.selected->agentAvatarUrl, avatar, this);
        a->setRing(true);
        m_avatar = a;
    } else if (m_o.showAllOption) {
        m_avatar = new LinkedinStackedMiniAvatars(m_o.agents, avatar, 3, this);
    } else {
        m_avatar = new LinkedinMiniAvatar(QString(), QString(), avatar, this);
    }
    // Presses on the avatar then reach the button beneath it.
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_avatar->move(12, (m_o.height - avatar) / 2);
    // The title is painted rather than set as the button's text, so assistive tools need it given
    // here.
    setAccessibleName(titleText());
    connect(this, &QAbstractButton::clicked, this, [this] { openMenu(); });
}

QString LinkedinAgentSelectorDesktop::titleText() const
{
    if (m_o.selected)
        return m_o.selected->agentName.isEmpty() ? QStringLiteral("Agent") : m_o.selected->agentName;
    return m_o.showAllOption ? QStringLiteral("All Agents") : QStringLiteral("Select Agent");
}

QString LinkedinAgentSelectorDesktop::subtitleText() const
{
    if (!m_o.showSubtitle)
        return {};
    if (m_o.selected)
        return m_o.selected->companyName;
    // The count stays out until it is known; an empty result makes paintEvent() centre the title
    // alone.
    return m_o.showAllOption && m_o.countKnown ? linkedinAgentCountText(m_o.agents.size()) : QString();
}

QList<DtMenuItem> LinkedinAgentSelectorDesktop::menuItems() const
{
    QList<DtMenuItem> items;
    // `value` is what choose() gets back: an index into m_o.agents, or -1 for the all-agents
    // entry. The agents must therefore keep their order while a menu is open.
    const auto entry = [](const QString& first, const QString& second, int value, bool checked) {
        DtMenuItem item;
        item.text = second.isEmpty() ? first : first + QStringLiteral(" \u00B7 ") + second;
        item.value = value;
        item.height = 40;
        item.checked = checked;
        return item;
    };
    if (m_o.showAllOption)
        items << entry(linkedinAllAgentsSentinel().agentName,
            m_o.countKnown ? linkedinAgentCountText(m_o.agents.size()) : QString(), -1, !m_o.selected);
    for (int i = 0; i < m_o.agents.size(); ++i) {
        const LinkedinAccountModel& a = m_o.agents[i];
        // Compared by id, so the tick does not depend on where the selected agent stands in the
        // list.
        items << entry(a.agentName.isEmpty() ? QStringLiteral("Agent") : a.agentName, a.companyName, i,
            m_o.selected && m_o.selected->id == a.id);
    }
    return items;
}

void LinkedinAgentSelectorDesktop::choose(int value)
{
    if (!m_o.onChanged)
        return;
    // value() gives a default record for an index outside the list instead of reading past its
    // end. The expression yields a temporary, which the const reference keeps alive to the end of
    // the function.
    const LinkedinAccountModel& chosen = value < 0 ? linkedinAllAgentsSentinel() : m_o.agents.value(value);
    // The all-agents record stands for no choice and is never handed on.
    if (chosen.id == 0)
        m_o.onChanged(std::nullopt);
    else
        m_o.onChanged(chosen);
}

void LinkedinAgentSelectorDesktop::openMenu()
{
    DtMenuOptions options;
    options.minWidth = m_o.width;
    // The upper bound never falls below the lower: a button of 240 allows 240 to 360, one of 400
    // exactly 400.
    options.maxWidth = std::max(m_o.width, 360);
    options.offsetY = m_o.height + 6;
    DtMenu* menu = DtMenu::open(this, menuItems(), options);
    // No menu may come back, and then there is nothing to connect to.
    if (!menu)
        return;
    QPointer<LinkedinAgentSelectorDesktop> self(this);
    connect(menu, &DtMenu::picked, this, [self](const QVariant& v) {
        if (self)
            self->choose(v.toInt());
    });
}

void LinkedinAgentSelectorDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor::fromRgba(tokens::kBorderGrey));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    // The text follows the avatar's real width, so a stack pushes it right: a 28 px avatar at x =
    // 12 ends at 39 and the text starts at 49.
    const int left = m_avatar->geometry().right() + 10;
    // The 32 px kept free on the right hold the arrow, which spans 22 to 14 px from the edge.
    const QRect textBox(left, 0, width() - left - 32, height());
    QFont first = font();
    first.setPixelSize(14);
    first.setWeight(QFont::DemiBold);
    const QString sub = subtitleText();
    p.setPen(QColor::fromRgba(tokens::kTextOnSurface));
    p.setFont(first);
    const QFontMetrics fm(first);
    if (sub.isEmpty()) {
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
            shown_text::elided(fm, titleText(), Qt::ElideRight, textBox.width()));
    } else {
        // With a subtitle the two lines meet at the middle: the title sits on it and the subtitle
        // hangs 1 px below.
        p.drawText(QRect(left, height() / 2 - 18, textBox.width(), 18), Qt::AlignLeft | Qt::AlignBottom,
            shown_text::elided(fm, titleText(), Qt::ElideRight, textBox.width()));
        QFont second = font();
        second.setPixelSize(12);
        p.setFont(second);
        p.setPen(QColor::fromRgba(tokens::kSecondaryGrey));
        p.drawText(QRect(left, height() / 2 + 1, textBox.width(), 16), Qt::AlignLeft | Qt::AlignTop,
            shown_text::elided(QFontMetrics(second), sub, Qt::ElideRight, textBox.width()));
    }
    // The down-arrow.
    QPen arrow(QColor::fromRgba(tokens::kSecondaryGrey), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(arrow);
    const QPointF c(width() - 18, height() / 2.0);
    p.drawPolyline(
        QPolygonF({ QPointF(c.x() - 4, c.y() - 2), QPointF(c.x(), c.y() + 2), QPointF(c.x() + 4, c.y() - 2) }));
}

LinkedinSimpleAvatar::LinkedinSimpleAvatar(const QString& initials, const QString& pictureUrl, QWidget* parent)
    : QWidget(parent)
    , m_initials(initials)
{
    setFixedSize(36, 36);
    loadWebPicture(this, pictureUrl, m_image);
}

void LinkedinSimpleAvatar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, width(), height());
    if (!m_image.isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle);
        p.setClipPath(clip);
        p.drawImage(circle,
            m_image.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        // The picture replaces the disc and initials altogether.
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(tokens::kLeadAvatarFill));
    p.drawEllipse(circle);
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(QColor::fromRgba(tokens::kTextOnSurface));
    // The initials are drawn as given, neither shortened nor put in capitals, so the caller
    // prepares them.
    p.drawText(circle, Qt::AlignCenter, m_initials);
}
