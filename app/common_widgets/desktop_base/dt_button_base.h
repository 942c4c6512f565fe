#pragma once

// The base of the kit's painted buttons: an action run on click, disabled
// (and drawn so) while it has none, and hover and press states for the
// subclasses' painting.

#include "common_widgets/desktop_base/dt_hover_button.h"

#include <QColor>

class CircularProgress;
class QPainter;

#include <functional>

class DtButtonBase : public DtHoverButton {
    Q_OBJECT
public:
    explicit DtButtonBase(std::function<void()> action, QWidget* parent = nullptr);

    // An absent action disables the button.
    void setAction(std::function<void()> action);
    bool hasAction() const { return bool(m_action); }

protected:
    // The overlay tint of the hover and press states (alpha 0 when idle).
    QColor stateOverlay(const QColor& base) const;

private:
    std::function<void()> m_action;
};

// A page action with an optional 16 px icon and a 13 px label, 16 px side
// padding, as wide as its content (stretched wider, the content is
// centred); subclasses paint the face and call `paintContent` with the
// content colour.
class DtLabelledButton : public DtButtonBase {
    Q_OBJECT
public:
    DtLabelledButton(QString icon, QString label, std::function<void()> onPressed, int height, QWidget* parent);

    QString iconName() const { return m_icon; }
    QSize sizeHint() const override;
    // While busy a small spinner in `color` (the face's content colour)
    // stands in place of the icon; the enabled state is the caller's.
    void setBusy(bool busy, const QColor& color = Qt::white);
    bool isBusy() const { return m_spinner != nullptr; }

protected:
    void paintContent(QPainter& p, const QColor& color);
    // Where the icon (or spinner) and the label start.
    int contentLeft() const;

private:
    QString m_icon;
    CircularProgress* m_spinner = nullptr;
};
