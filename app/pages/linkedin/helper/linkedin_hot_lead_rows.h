#pragma once

// The hot leads' rows of the Dashboard tab and the hot leads page: six
// cells at the relative widths 5, 2, 2, 2, 3, 2 (name with avatar and
// headline or company, score with its flame, stage badge, reason, last
// reply, agent state), a hover fill and a click that opens the lead's CRM
// contact. Names, headlines and reasons are plain text.

#include "models/linkedin/linkedin_leads_model.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

namespace linkedin_hot_leads {

// The relative widths of the six columns.
inline constexpr int kStretch[6] = { 5, 2, 2, 2, 3, 2 };

// "about 1 month ago" past 30 days (the word stays singular), "30 days
// ago", "5 hours ago", "just now" (a time ahead too); "—" when missing or
// unparsable.
QString lastReplyText(const std::optional<QString>& iso, const QDateTime& now);

// The sort keys of the hot leads page's columns ("" for none).
inline constexpr const char* kSortKeys[6] = { "name", "score", "status", "", "lastReply", "agent" };

// The heads: plain labels, or, with `onSort`, clickable heads of the
// columns that have a key with the arrow of the current one.
struct HeadOptions {
    QString sortKey;
    bool ascending = true;
    std::function<void(const QString&)> onSort;
    double fontSize = 12;
};
QWidget* makeHead(const HeadOptions& options, QWidget* parent);

// Whether the lead's name, headline, company, reason or stage holds
// `needle` (lower-cased, never empty).
bool matches(const LinkedinLeadModel& lead, const QString& needle);
// `leads` sorted by `sortKey` ("name", "score", "status", "lastReply",
// "agent"; none: score, highest first), reversed for a chosen key when not
// ascending.
QList<LinkedinLeadModel> sorted(QList<LinkedinLeadModel> leads, const QString& sortKey, bool ascending);
// The leads that hold `query` (case-blind; an empty query keeps all), sorted.
QList<LinkedinLeadModel> applyFilters(
    const QList<LinkedinLeadModel>& leads, const QString& query, const QString& sortKey, bool ascending);
// The rows of page `page` (from 1) at `pageSize` rows, bounded to the list.
QList<LinkedinLeadModel> pageOf(const QList<LinkedinLeadModel>& rows, int page, int pageSize);

} // namespace linkedin_hot_leads

class LinkedinHotLeadRow : public QWidget {
    Q_OBJECT
public:
    LinkedinHotLeadRow(const LinkedinLeadModel& lead, QRgb hoverFill, QRgb lineColour, const QDateTime& now,
        QWidget* parent = nullptr);

    const LinkedinLeadModel& lead() const { return m_lead; }
    bool isHovered() const { return m_hovered; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    LinkedinLeadModel m_lead;
    QColor m_hover;
    QColor m_line;
    bool m_hovered = false;
};
