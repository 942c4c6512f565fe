#pragma once

// A scroll area that shows what lies behind it: no frame, no sideways bar
// (or one only when the content cannot be narrower), its content resized to
// the area and its viewport left unpainted, so the page's or card's own
// background shows through.

#include <QString>

class QScrollArea;
class QWidget;

enum class ScrollSideways { Never, AsNeeded };

// The bare area under `parent`, named `name` when one is given; the caller
// hands it its content.
QScrollArea* clearScroll(
    QWidget* parent = nullptr, const QString& name = QString(), ScrollSideways sideways = ScrollSideways::Never);
// The area holding `content`, which stays unpainted too (handing a widget
// to a scroll area turns its fill on).
QScrollArea* clearScrollOf(
    QWidget* content, QWidget* parent = nullptr, ScrollSideways sideways = ScrollSideways::Never);
