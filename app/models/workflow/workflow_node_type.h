#pragma once

// The vocabulary of workflow node types: the display label, icon and
// accent colour drawn wherever a node's type is shown. Keys are compared in
// lower case; none of the three ever fails.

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
};
