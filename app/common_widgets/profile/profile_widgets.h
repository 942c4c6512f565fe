#pragma once

// Small pieces every desktop profile (contact, company, lead, deal) builds
// its columns and tabs from: the card frames, field rows, the two-column grid,
// section headers, the quick-action tiles and the text rules (humanized keys,
// initials, the "—" of absent values).

#include "utils/design_tokens.h"
#include "utils/json.h"

#include <QMargins>
#include <QRgb>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>

struct DtCardLook;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace profile {

inline constexpr tokens::Colour kCardBorder = tokens::kPanelBorder;
inline constexpr tokens::Colour kLinkedInBlue = tokens::kLinkedinBlue;

QString humanize(const QString& key);
QString initials(const QString& name);

// Labels take their colour from the palette and boxes paint themselves (the
// kit's painted card): the page carries no style sheet, so building and
// moving its hundreds of widgets polishes nothing.
QLabel* label(const QString& text, int px, int weight = 400, tokens::Colour color = tokens::kTextPrimarySlate,
    QWidget* parent = nullptr);
void setTextLook(QLabel* label, int px, int weight, tokens::Colour color);
// A label on a painted box: badges, pills, quotes.
QLabel* boxedLabel(const QString& text, int px, int weight, tokens::Colour color, const DtCardLook& look,
    const QMargins& padding, QWidget* parent = nullptr);
QLabel* icon(const QString& materialName, int px, tokens::Colour color, QWidget* parent = nullptr);
// `color` at `alpha` (0..1).
QColor tint(QRgb color, double alpha);
// A square of `fill` with the icon centred.
QWidget* tile(
    const QString& iconName, int size, int iconPx, tokens::Colour iconColor, const QColor& fill, double radius);
// Word wrap only for a text wider than `room`, the least width the label
// gets: a wrapping label lays its text out again for every width a layout
// asks about, and most values are a few words. A word wider than `room` (an
// address, a link) cannot wrap: such a text ends in "…" (see wrapOrElide).
void wrapWhenLong(QLabel* label, int room);
// One line cut with an ellipsis at whatever width the label gets (its
// full text as the tooltip); it asks for no width of its own.
void elide(QLabel* label);
// A value in a narrow column: word wrap when its words fit `room`, else one
// line cut with "…" (a long address or link has nowhere to break).
void wrapOrElide(QLabel* label, int room);
// A 1 px line.
QWidget* rule(tokens::Colour color);

// The white card with the thin border (radius 10) of the columns and sections.
DtCardLook cardLook();
// The muted box of hints, entries and quotes: the muted fill, a thin `border`.
DtCardLook mutedLook(tokens::Colour border = tokens::kBorderGrey, double radius = 10);
// The white card frame of the side columns.
QWidget* sidebarCard(QWidget* content, int padding = 16);
// An overview section: header band with icon, title and optional "Edit" link.
QWidget* overviewSection(
    const QString& iconName, const QString& title, QWidget* content, std::function<void()> onEdit = {});
// The same section appended to `into` (a layout on a widget), its body
// returned empty to be built in place. Under the program's style sheet a
// widget restyles its whole subtree each time it is given a parent, so a
// tree built from the top down is styled once, not once per level.
QWidget* openOverviewSection(
    QVBoxLayout* into, const QString& iconName, const QString& title, std::function<void()> onEdit = {});
// A label line over the value (the text, or "—" when blank, or `view`).
QWidget* fieldRow(const QString& iconName, const QString& labelText, const std::optional<QString>& value,
    QWidget* view = nullptr, QWidget* parent = nullptr);
// Pairs side by side, rows 14 apart.
QWidget* twoColGrid(const QList<QWidget*>& items);
// An empty `twoColGrid` appended to `body`'s layout; `addGridField` builds
// each pair's next cell inside it.
QWidget* openTwoColGrid(QWidget* body);
QWidget* addGridField(QWidget* grid, const QString& iconName, const QString& labelText,
    const std::optional<QString>& value, QWidget* view = nullptr);
QWidget* emptyHint(const QString& iconName, const QString& text);
// A pill of `color` on its 12 % tint.
QWidget* statusChip(const QString& text, tokens::Colour color, const QString& iconName = {});
QWidget* sourcePill(const QString& source);
bool isAiSource(const QString& source);
QWidget* statusDot(bool on, const QString& text);

QVBoxLayout* column(QWidget* w, int spacing = 14, int margin = 0);
// A field of a JSON object as display text; blank when absent or null.
QString stringOf(const json::Object& o, std::string_view key);
// "d MMM yyyy" of the local day; blank for a blank or unparsable time.
QString shortDate(const QString& iso);
QWidget* sectionHeader(const QString& iconName, const QString& title, QWidget* trailing = nullptr);
QPushButton* smallButton(const QString& objectName, const QString& textLabel, std::function<void()> onClick);

// A round quick action over its caption (Email, Call, WhatsApp, LinkedIn,
// Website, Meet…). A disabled tile is outlined, runs nothing and says
// "unavailable"; `live` adds the green dot of a started conversation. The
// tile is named "actionTile_<label>" and carries the "actionEnabled" property.
QWidget* actionTile(const QString& iconName, const QString& labelText, tokens::Colour color, bool enabled,
    std::function<void()> action, bool live = false);

// A profile card's quick actions side by side, spread over the row and
// kept apart by a gap; where the row is too narrow for them all (five in a
// side column) they take two centred lines instead of running together.
QWidget* actionTileRow(const QList<QWidget*>& tiles);

// The colour of a record's round avatar, picked from its name (the same in every run).
tokens::Colour nameColour(const QString& name);
// The shown text of a link: no scheme, no "www." together with a social
// site's profile prefix (LinkedIn "/in/" or "/company/", Facebook, Twitter,
// X), and only what comes before the next "/".
QString linkLabel(const QString& value);
// A link value: the trimmed link as a blue underlined line (its linkLabel)
// that opens it through LinkLauncher; a grey "—" when blank.
QWidget* linkValue(const QString& value);
// A blue one-line text that runs `open` when clicked.
QLabel* clickableText(const QString& text, std::function<void()> open, int px = 13, int weight = 500);
// A round `size` px gradient (`from` to `to`) with white initials at 36 % of the size.
QWidget* initialsCircle(const QString& text, int size, tokens::Colour from, tokens::Colour to);
// One activity entry: the actor's initials in a 30 px gradient circle, the
// name and the readable time, and the action in words on a green pill.
QWidget* activityRow(
    const QString& actor, const QString& action, const QString& timestamp, tokens::Colour from, tokens::Colour to);
// A tab with nothing to show: a large light grey icon above the message.
QWidget* placeholderTab(const QString& iconName, const QString& message);
// A small blue dot beside a caption over a bold value (record dates).
QWidget* timelineRow(const QString& caption, const QString& value);

} // namespace profile
