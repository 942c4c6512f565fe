#pragma once

// The vocabulary of workflow node types: the display label, icon and
// accent colour drawn wherever a node's type is shown. Keys are compared in
// lower case; none of the three ever fails.

#include "utils/design_tokens.h"

#include <QColor>
#include <QString>

class WorkflowNodeType {
public:
    // "Trigger", "Condition", ...; an unknown key with its first character
    // upper-cased, an empty key "—".
    static QString resolveLabel(const QString& nodeType);
    // The Material icon name of the type; the bolt for unknown keys.
    static QString resolveIcon(const QString& nodeType);
    // The type's accent colour; blue for unknown keys.
    static QColor resolveColor(const QString& nodeType);

    // How the analysis page's statistics, settings and inspector show a
    // node: the first rule its lower-cased type and action type match by
    // containment (a trigger, then e-mail, WhatsApp, LinkedIn, condition,
    // delay, end), else the type as sent ("Node" when empty).
    struct StatLook {
        QString label;
        tokens::Colour ground;
        tokens::Colour iconColour;
        QString icon; // a Material icon name
    };
    static StatLook statLook(const QString& nodeType, const QString& actionType);
};
