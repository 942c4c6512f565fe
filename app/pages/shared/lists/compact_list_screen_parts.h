#pragma once

// The parts a compact screen is built from: its ground and column, the app
// bar with the back arrow; for a list that draws its own rows (campaigns,
// meetings, templates) the scrolling column, the selection band with its
// object names, the list count in line with the cards, the first page's
// placeholder, the empty picture, and the redraw on every change of the
// list's state.

#include "common_widgets/workspace/compact_list_frame.h"
#include "utils/design_tokens.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class CommonListCountSortWidget;
class CustomAppBar;
class EmptyStateWidget;
class AppSmartRefresh;
class InlineSearchBar;
class QMouseEvent;
class QTimer;
class QBoxLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TeamListShimmer;

namespace core {
class Lifetime;
class ListStateBase;
}

namespace compact_screen {

// What a list screen that draws its own rows keeps of its parts (its
// private state derives from it).
struct ListScreenParts {
    QToolButton* selectMode = nullptr;
    compact_list::SelectionBar* band = nullptr;
    InlineSearchBar* search = nullptr;
    CommonListCountSortWidget* count = nullptr;
    TeamListShimmer* shimmer = nullptr;
    compact_list::FailureLine failure;
    QWidget* rows = nullptr;
    QVBoxLayout* rowsLayout = nullptr;
    AppSmartRefresh* smart = nullptr;
    QToolButton* add = nullptr;
    QString drawnKey;
    bool queued = false;
};

// Names `screen` and gives it its column without margins or spacing.
QVBoxLayout* namedColumn(QWidget* screen, const QString& name);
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
// A glyph button in a white circle `side` wide with a grey ring, the glyph in `color`.
QToolButton* roundGlyphButton(const QString& glyph, int px, int side, tokens::Colour color, const QString& name,
    const QString& accessibleName, QWidget* parent = nullptr);
// Hides the shown `body` (deleted later) when there is one; then `next`,
// when given, becomes the body: stretched at the end of `column` and shown.
void replaceBody(QWidget*& body, QBoxLayout* column, QWidget* next);
// The style of a glyph button without border or ground, in `color`.
QString flatGlyph(tokens::Colour color);

// The long press of a list tile: a left press held for `ms` runs
// `onLongPress`; the release that ends it is no tap.
class LongPress {
public:
    LongPress(QWidget* tile, int ms, std::function<void()> onLongPress);
    void press();
    // True for a release over the tile that ended no long press: a tap.
    bool release(const QMouseEvent* event);
    // From the moment a press became a long press until its release.
    bool held() const { return m_held; }

private:
    QWidget* m_tile;
    QTimer* m_timer;
    bool m_held = false;
};

// Moves `value`, a number `widget` paints from, to `to` over `ms`, painting
// the widget again at each step.
void easeValue(QWidget* widget, double& value, double to, int ms);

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
