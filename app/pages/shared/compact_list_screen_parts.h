#pragma once

// The parts a compact screen is built from: its ground and column, the app
// bar with the back arrow; for a list that draws its own rows (campaigns,
// meetings, templates) the scrolling column, the selection band with its
// object names, the list count in line with the cards, the first page's
// placeholder, the empty picture, and the redraw on every change of the
// list's state.

#include "utils/design_tokens.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class CommonListCountSortWidget;
class CustomAppBar;
class QObject;
class EmptyStateWidget;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TeamListShimmer;

namespace compact_list {
class SelectionBar;
}

namespace core {
class Lifetime;
class ListStateBase;
}

namespace compact_screen {

// Names `screen`, paints it `ground` and gives it its column without margins.
QVBoxLayout* screenColumn(QWidget* screen, const QString& name, const QColor& ground = Qt::white);
// The app bar with the back arrow, the title (centred unless `centred` is
// false) and `actions` at its right; `onBack`, when given, in place of going back.
CustomAppBar* backBar(const QString& title, QWidget* parent, QList<QWidget*> actions = {},
    std::function<void()> onBack = {}, bool centred = true);

// A button showing the Material Icons glyph `glyph` at `px` under the
// style sheet `style`, `side` square (none when 0), named `name` and, for
// the screen reader, `accessibleName`.
QToolButton* glyphButton(const QString& glyph, int px, int side, const QString& style, const QString& name,
    const QString& accessibleName, QWidget* parent = nullptr);
// The style of a glyph button without border or ground, in `color`.
QString flatGlyph(tokens::Colour color);

// Runs `run` once the events in hand are handled, while `context` lives;
// asked again meanwhile (`queued` still set) it adds nothing, so a burst
// of changes draws once.
void queueOnce(bool& queued, QObject* context, std::function<void()> run);

// Runs `redraw` on every change of the rows, the loading, the paging, the
// total and the selection of `state` while `lifetime` lasts.
void redrawOnChanges(const core::ListStateBase& state, core::Lifetime& lifetime, const std::function<void()>& redraw);
// The scrolling column `columnName` in `scrollName`: no frame, no sideways
// bar, the screen's background showing through; `column` its layout.
QScrollArea* listScroll(const QString& scrollName, const QString& columnName, QVBoxLayout*& column);
// The selection band "<prefix>SelectionBand" with its "<prefix>SelectionCount",
// "<prefix>SelectionDelete" and "<prefix>SelectionCancel".
compact_list::SelectionBar* selectionBand(const QString& prefix, QWidget* parent);
// "12 Campaigns" from `total`, in line with the cards under it.
CommonListCountSortWidget* listCount(
    std::function<QString()> total, const QString& noun, const QString& name, QWidget* parent);
// The placeholder rows while the first page loads.
TeamListShimmer* listShimmer(const QString& name, QWidget* parent);
// A picture over its title, without buttons.
EmptyStateWidget* pictureEmpty(
    const QString& title, const QString& imagePath, const QString& name, int minHeight, QWidget* parent);

} // namespace compact_screen
