#pragma once

// How the compact lead detail draws a lead's stage and SDR status: the
// stage from its invite (connected, invite sent, else invite scheduled),
// the status from its own table (compared lower-cased), any other status
// by its formatted name in grey. And the few other colours of that page.

#include "models/linkedin/linkedin_leads_model.h"

#include <QColor>
#include <QString>

#include <optional>

struct LeadDetailStage {
    QString label;
    QString icon; // Material icon name
    QColor color;
};
LeadDetailStage leadDetailStage(const LinkedinLeadModel& lead);

struct LeadDetailStatus {
    QString label;
    QColor text;
    QColor background;
};
LeadDetailStatus leadDetailStatus(const std::optional<QString>& sdrStatus);

// "-" for an empty stage; underscores become spaces and each word starts
// with a capital, the rest as written ("messaged_1" reads "Messaged 1").
QString linkedinFormatStage(const QString& stage);

namespace lead_detail_colours {
QColor running();
QColor postedText();
QColor postedFill();
QColor liveMonitor();
QColor repeat();
} // namespace lead_detail_colours
