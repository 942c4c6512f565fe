#include "pages/linkedin/helper/linkedin_hot_lead_rows.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/linkedin/linkedin_desktop_parts.h"
#include "utils/design_tokens.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace linkedin_hot_leads {

QString lastReplyText(const std::optional<QString>& iso, const QDateTime& now)
{
    if (!iso || iso->isEmpty())
        return QStringLiteral("—");
    const QDateTime at = QDateTime::fromString(*iso, Qt::ISODateWithMs);
    if (!at.isValid())
        return QStringLiteral("—");
    const qint64 seconds = at.secsTo(now);
    const qint64 days = seconds / 86400;
    if (days > 30)
        return QStringLiteral("about %1 month ago").arg(days / 30);
    if (days > 0)
        return QStringLiteral("%1 days ago").arg(days);
    const qint64 hours = seconds / 3600;
    if (hours < 1)
        return QStringLiteral("just now");
    return QStringLiteral("%1 hours ago").arg(hours);
}

bool matches(const LinkedinLeadModel& lead, const QString& needle)
{
    const auto holds
        = [&needle](const std::optional<QString>& text) { return text.value_or(QString()).toLower().contains(needle); };
    return holds(lead.fullName) || holds(lead.rawUnipileData.headline) || holds(lead.company)
        || holds(lead.hotLeadReason) || holds(lead.sdrStatus);
}

QList<LinkedinLeadModel> sorted(QList<LinkedinLeadModel> leads, const QString& sortKey, bool ascending)
{
    const auto score = [](const LinkedinLeadModel& l) { return l.hotLeadScore.value_or(0); };
    if (sortKey.isEmpty()) {
        std::stable_sort(leads.begin(), leads.end(),
            [&](const LinkedinLeadModel& a, const LinkedinLeadModel& b) { return score(a) > score(b); });
        return leads;
    }
    const auto less = [&](const LinkedinLeadModel& a, const LinkedinLeadModel& b) {
        if (sortKey == u"name")
            return a.fullName.value_or(QString()).toLower() < b.fullName.value_or(QString()).toLower();
        if (sortKey == u"score")
            return score(a) < score(b);
        if (sortKey == u"status")
            return a.sdrStatus.value_or(QString()) < b.sdrStatus.value_or(QString());
        if (sortKey == u"lastReply")
            return a.lastReplyAt.value_or(QString()) < b.lastReplyAt.value_or(QString());
        if (sortKey == u"agent")
            return !a.agentPaused && b.agentPaused;
        return false;
    };
    std::stable_sort(leads.begin(), leads.end(),
        [&](const LinkedinLeadModel& a, const LinkedinLeadModel& b) { return ascending ? less(a, b) : less(b, a); });
    return leads;
}

QList<LinkedinLeadModel> applyFilters(
    const QList<LinkedinLeadModel>& leads, const QString& query, const QString& sortKey, bool ascending)
{
    const QString needle = query.toLower();
    QList<LinkedinLeadModel> kept;
    for (const LinkedinLeadModel& lead : leads)
        if (needle.isEmpty() || matches(lead, needle))
            kept << lead;
    return sorted(std::move(kept), sortKey, ascending);
}

QList<LinkedinLeadModel> pageOf(const QList<LinkedinLeadModel>& rows, int page, int pageSize)
{
    const qsizetype start = std::clamp<qsizetype>(qsizetype(page - 1) * pageSize, 0, rows.size());
    const qsizetype end = std::clamp<qsizetype>(start + pageSize, 0, rows.size());
    return rows.mid(start, end - start);
}

namespace {

// A head that sorts: its label and arrow, blue while it is the sort column.
class HotLeadSortHead : public QAbstractButton {
public:
    HotLeadSortHead(const QString& label, const QString& key, const HeadOptions& o, QWidget* parent)
        : QAbstractButton(parent)
        , m_current(o.sortKey == key)
        , m_ascending(o.ascending)
        , m_size(o.fontSize)
    {
        setText(label);
        setObjectName(QStringLiteral("hotLeadsHead:") + key);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(20);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(this, &QAbstractButton::clicked, this, [key, sort = o.onSort] { sort(key); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor colour = dt::c(m_current ? tokens::kBrandBlue : tokens::kSecondaryGrey);
        const QFont f = dt::font(m_size, 600, 0.3);
        p.setFont(f);
        p.setPen(colour);
        // A pixel to spare: the elision measures in fractions.
        const int textWidth = std::min(width() - 16, QFontMetrics(f).horizontalAdvance(text()) + 2);
        p.drawText(QRect(0, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
            shown_text::elided(QFontMetrics(f), text(), Qt::ElideRight, textWidth));
        const QString icon = !m_current ? QStringLiteral("unfold_more")
            : m_ascending               ? QStringLiteral("arrow_upward")
                                        : QStringLiteral("arrow_downward");
        icons::paint(p, QRectF(textWidth + 4, (height() - 12) / 2.0, 12, 12), icon, colour);
    }

private:
    bool m_current;
    bool m_ascending;
    double m_size;
};

} // namespace

QWidget* makeHead(const HeadOptions& o, QWidget* parent)
{
    static const char* const labels[6] = { "Name", "Score", "Status", "Reason", "Last reply", "Agent" };
    auto* band = new QWidget(parent);
    band->setObjectName(QStringLiteral("hotLeadsHeads"));
    dtFillBackground(band, dt::c(tokens::kTableHeaderFill));
    auto* row = box::row(band, QMargins(16, 10, 16, 10), 12);
    for (int i = 0; i < 6; ++i) {
        const QString label = QString::fromLatin1(labels[i]);
        const QString key = QString::fromLatin1(kSortKeys[i]);
        QWidget* head = nullptr;
        if (o.onSort && !key.isEmpty()) {
            head = new HotLeadSortHead(label, key, o, band);
        } else {
            auto* plain = dt::label(label, o.fontSize, 600, tokens::kSecondaryGrey, band);
            plain->setTextFormat(Qt::PlainText);
            QFont f = plain->font();
            f.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
            plain->setFont(f);
            plain->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            head = plain;
        }
        row->addWidget(head, kStretch[i]);
    }
    return band;
}

} // namespace linkedin_hot_leads

namespace {

QLabel* hotLeadText(const QString& text, double px, int weight, tokens::Colour colour, QWidget* parent)
{
    auto* label = dt::label(text, px, weight, colour, parent);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    profile::elide(label);
    return label;
}

// A cell of the row: its content left-aligned at the column's share.
QWidget* hotLeadCell(QWidget* content, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* box = box::row(cell, QMargins(0, 0, 0, 0), 6);
    content->setParent(cell);
    box->addWidget(content, 0, Qt::AlignLeft | Qt::AlignVCenter);
    box->addStretch(1);
    return cell;
}

} // namespace

LinkedinHotLeadRow::LinkedinHotLeadRow(
    const LinkedinLeadModel& lead, QRgb hoverFill, QRgb lineColour, const QDateTime& now, QWidget* parent)
    : QWidget(parent)
    , m_lead(lead)
    , m_hover(QColor::fromRgba(hoverFill))
    , m_line(QColor::fromRgba(lineColour))
{
    setObjectName(QStringLiteral("hotLeadRow"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto* row = box::row(this, QMargins(16, 10, 16, 11), 12);

    const QString name = lead.fullName.value_or(QStringLiteral("—"));
    auto* nameCell = new QWidget(this);
    nameCell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* nameRow = box::row(nameCell, QMargins(0, 0, 0, 0), 10);
    nameRow->addWidget(new DtAvatar(
        lead.fullName.value_or(QString()), lead.rawUnipileData.profilePictureUrl.value_or(QString()), 32, nameCell));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* nameLabel = hotLeadText(name, 13, 500, tokens::kTextOnSurface, nameCell);
    nameLabel->setObjectName(QStringLiteral("hotLeadName"));
    texts->addWidget(nameLabel);
    // The headline when the profile has one (an empty one counts), else the company.
    const QString subtitle
        = lead.rawUnipileData.headline ? *lead.rawUnipileData.headline : lead.company.value_or(QString());
    if (!subtitle.isEmpty()) {
        QLabel* sub = hotLeadText(subtitle, 11, 400, tokens::kSecondaryGrey, nameCell);
        sub->setObjectName(QStringLiteral("hotLeadSubtitle"));
        texts->addWidget(sub);
    }
    nameRow->addLayout(texts, 1);
    row->addWidget(nameCell, linkedin_hot_leads::kStretch[0]);

    const qint64 score = lead.hotLeadScore.value_or(0);
    auto* scoreBox = new QWidget(this);
    auto* scoreRow = box::row(scoreBox, QMargins(0, 0, 0, 0), 4);
    if (score < 1) {
        scoreRow->addWidget(hotLeadText(QStringLiteral("—"), 13, 400, tokens::kSecondaryGrey, scoreBox));
    } else {
        scoreRow->addWidget(
            new MaterialIcon(QStringLiteral("local_fire_department"), 14, dt::c(tokens::kOrange), scoreBox));
        QLabel* value = dt::label(QString::number(score), 13, 600, tokens::kTextOnSurface, scoreBox);
        value->setTextFormat(Qt::PlainText);
        value->setObjectName(QStringLiteral("hotLeadScore"));
        scoreRow->addWidget(value);
    }
    row->addWidget(hotLeadCell(scoreBox, this), linkedin_hot_leads::kStretch[1]);
    row->addWidget(hotLeadCell(new LinkedinStatusBadge(lead.sdrStatus.value_or(QString())), this),
        linkedin_hot_leads::kStretch[2]);
    QLabel* reason
        = hotLeadText(lead.hotLeadReason.value_or(QStringLiteral("—")), 13, 400, tokens::kSecondaryGrey, this);
    reason->setObjectName(QStringLiteral("hotLeadReason"));
    row->addWidget(reason, linkedin_hot_leads::kStretch[3]);
    QLabel* reply
        = hotLeadText(linkedin_hot_leads::lastReplyText(lead.lastReplyAt, now), 13, 400, tokens::kSecondaryGrey, this);
    reply->setObjectName(QStringLiteral("hotLeadLastReply"));
    row->addWidget(reply, linkedin_hot_leads::kStretch[4]);
    row->addWidget(
        hotLeadCell(
            new LinkedinStatusBadge(lead.agentPaused ? QStringLiteral("paused") : QStringLiteral("active")), this),
        linkedin_hot_leads::kStretch[5]);
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LinkedinHotLeadRow::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    update();
}

void LinkedinHotLeadRow::leaveEvent(QEvent*)
{
    m_hovered = false;
    update();
}

void LinkedinHotLeadRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openLinkedinContactProfile(m_lead);
}

void LinkedinHotLeadRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_hovered ? m_hover : QColor(Qt::white));
    p.fillRect(QRect(0, height() - 1, width(), 1), m_line);
}
