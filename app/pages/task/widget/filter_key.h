#pragma once

// The colour of a task tag's badge: one of five, always the same for a name.

#include <QColor>
#include <QString>

namespace filter_key {

QColor tagColor(const QString& tagName);

} // namespace filter_key
