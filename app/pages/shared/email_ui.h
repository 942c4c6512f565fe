#pragma once

// Small builders shared by the e-mail agent's screens: painted cards and
// pills, plain-text labels, a clickable frame and the fixed bottom bar of
// the settings screens.

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/primary_button/two_button_bar.h"
#include "utils/design_tokens.h"

#include <QColor>
#include <QWidget>

#include <functional>

class PrimaryButton;
class QLabel;
class QLayout;
class QScrollArea;
class QVBoxLayout;

namespace email_ui {

// A label of server or record text: plain text, never markup.
QLabel* text(const QString& text, double px, int weight, tokens::Colour color, QWidget* parent);
// A white card with a light border.
DtPaintedCard* card(QWidget* parent, double radius = 12);
// A pill: the label in `color` on the same colour at 10 % (filled: white on `color`).
DtPaintedLabel* pill(const QString& label, const QColor& color, QWidget* parent, bool filled = false);
// A pill with a grey outline.
DtPaintedLabel* outlinedPill(const QString& label, QWidget* parent);
// Deletes every item and widget of `layout`.
void clear(QLayout* layout);
// A vertical scroll area over a transparent column, with the thin bar of
// the phone screens; the column's layout.
QVBoxLayout* scrollColumn(QWidget* parent, QScrollArea** area, const QString& name);

// A widget that runs `onClick` on a left click inside it.
class Clickable : public QWidget {
    Q_OBJECT
public:
    explicit Clickable(std::function<void()> onClick, QWidget* parent = nullptr);
    void setOnClick(std::function<void()> onClick) { m_onClick = std::move(onClick); }
    void setLook(const DtCardLook& look);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    std::function<void()> m_onClick;
    std::optional<DtCardLook> m_look;
};

// The settings screens' bottom bar: a secondary action on a third of the
// width, the primary one (with its loading state) on two thirds.
using BottomBar = TwoButtonBar;
BottomBar bottomBar(const QString& secondaryLabel, std::function<void()> onSecondary, const QString& primaryLabel,
    std::function<void()> onPrimary, QWidget* parent);

} // namespace email_ui
