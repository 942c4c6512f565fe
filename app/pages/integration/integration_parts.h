#pragma once

// What the integrations pages draw alike: the round marks above a state, the
// connect, refresh and disconnect buttons, the note beside a control that
// has nothing to start yet, and the connection time.

#include "common_widgets/desktop_base/dt_button_base.h"
#include "utils/design_tokens.h"

#include <QDateTime>

#include <functional>
#include <optional>

class QLabel;

namespace integration_parts {

// A filled round mark: `icon` (none: an empty circle) in `iconColour` on `fill`.
QWidget* iconCircle(const QString& icon, tokens::Colour iconColour, QColor fill, int diameter, QWidget* parent);
// An 88 px circle of `colour` at 12 % with a check mark in the full colour.
QWidget* checkBubble(tokens::Colour colour, QWidget* parent);

// "dd/MM/yyyy, HH:mm:ss" in local time; "—" for none.
QString formatConnected(const std::optional<QDateTime>& at);

// A grey line under a control that starts nothing yet, saying so.
QLabel* unavailableNote(const QString& text, QWidget* parent);

// The filled connect action: the blue gradient, or a flat `fill` when one
// is given; while `flat` (a connection starting) it takes the grey fill.
class FilledButton : public DtLabelledButton {
    Q_OBJECT
public:
    FilledButton(QString icon, QString label, std::function<void()> onPressed, QWidget* parent,
        std::optional<tokens::Colour> fill = std::nullopt);
    void setFlat(bool flat);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int centringOffset() const;

    std::optional<tokens::Colour> m_fill;
    bool m_flat = false;
};

// An outlined action in `colour` (blue for refreshes, red for disconnects).
class OutlinedButton : public DtLabelledButton {
    Q_OBJECT
public:
    OutlinedButton(QString icon, QString label, tokens::Colour colour, std::function<void()> onPressed, int height,
        QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    tokens::Colour m_colour;
};

// "Refresh Status": disabled without an action; the compact one is smaller.
OutlinedButton* refreshButton(std::function<void()> action, bool compact, QWidget* parent);
// A red outlined disconnect: busy shows a red spinner; disabled without an action.
OutlinedButton* disconnectButton(const QString& label, bool busy, std::function<void()> action, QWidget* parent);

} // namespace integration_parts
