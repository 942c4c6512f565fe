#pragma once

// The eight workflow templates built into the client. Their nodes, edges
// and viewport are in the server's creation format (nodes named by
// `frontend_id`, edges by `source` and `target`) and are sent as they stand
// when a template is used; the client reads nothing of them but the two
// presentation getters.

#include "utils/design_tokens.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

struct WorkflowTemplateModel {
    QString id;
    QString name;
    QString description;
    QString category;
    QString emoji;
    QStringList steps;
    json::Array nodes;
    json::Array edges;
    json::Object viewport;
    bool popular = false;
    QStringList tags;

    // A fresh list of the eight, in catalogue order (callers may cut it).
    static QList<WorkflowTemplateModel> sampleTemplates();

    // "Trigger → Send Email" and the like: the first node that decides.
    QString triggerLabel() const;
    // The category's colour, whatever its case; grey for any other.
    tokens::Colour categoryColor() const;
    // The emoji, or "✨" without one.
    QString shownEmoji() const;
    // The category, or "—" without one.
    QString shownCategory() const;
};
