#pragma once

// Small drawing and binding helpers shared by the desktop list and table kit.
// Sizes here are logical pixels: the desktop kit is not screen-scaled.

#include "utils/design_tokens.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

class QAbstractItemModel;
class QAbstractScrollArea;
class QScrollBar;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QRectF;
class QWidget;

class TextEditingController;

namespace dt {

inline QColor c(QRgb argb)
{
    return QColor::fromRgba(argb);
}
inline QColor withAlpha(QRgb argb, double alpha)
{
    QColor col = QColor::fromRgba(argb);
    col.setAlphaF(float(alpha));
    return col;
}

// The application's family at a CSS weight.
QFont font(double pixelSize, int weight = 400, double letterSpacing = 0);
// Loads `font`'s engine and metrics for Latin text, as its first use in a
// paint or a size hint would.
void prepareFont(const QFont& font);

// A label in the kit's style; it never wraps unless asked. QLabel measures
// all it holds for every size hint and paint, so it holds what its lines can
// show of `text` ("…" where cut): one line's worth, or, when it is set to
// wrap before it is first shown or measured, as much as shown_text::forLabel
// gives a text shown whole (a description in a scrolling page stays readable).
QLabel* label(const QString& text, double pixelSize, int weight, tokens::Colour color, QWidget* parent = nullptr);
void setLabelStyle(QLabel* label, double pixelSize, int weight, const QColor& color);
// What a list says over its rows of the records of its answer that could
// not be read ("2 records could not be read", `core::ListStateBase::
// unreadableText`): a muted label named `name`, or none when `count` is 0.
QLabel* unreadableNotice(qint64 count, const QString& name, QWidget* parent);
// The same for `count` `what` ("campaigns") the server sent past what the
// page shows.
QLabel* notShownNotice(qint64 count, const QString& what, const QString& name, QWidget* parent);

// A rounded box outline drawn inside `rect` so that a border of `width`
// stays crisp (the stroke sits half a pen inside).
void paintBox(
    QPainter& p, const QRectF& rect, double radius, const QColor& fill, const QColor& border, double borderWidth = 1);

// The blue primary gradient, top to bottom.
void paintPrimaryGradient(QPainter& p, const QRectF& rect, double radius);

// Binds a line edit both ways to a text controller. The controller may die
// first (its owner closes): the edit then stops writing to it.
void bindText(QLineEdit* edit, TextEditingController* controller);

// A column's width from the model's header (ColumnWidthRole, else the
// SizeHintRole's width, else 120).
int columnWidth(const QAbstractItemModel& model, int column);

// The kit's thin scroll bar (8 px, a rounded handle on no track, no arrow
// buttons) as a style sheet; the application's style sheet carries it.
QString scrollBarStyleSheet();
// Thin kit scroll bars on a scroll area. Under an application style sheet
// that carries them, an area placed where no widget above it has a style
// sheet of its own takes them from there and gets none of its own: a style
// sheet on a widget is a style of its own, read and matched again each time
// a widget above it is moved.
void styleScrollBars(QAbstractScrollArea* area);
// A bar of the same height that shows nothing (a spacer under a fixed part).
void styleBlankScrollBar(QScrollBar* bar);

// 1 px light grey lines.
QFrame* verticalDivider(QWidget* parent);
QFrame* horizontalDivider(QWidget* parent, tokens::Colour color = tokens::kBorderGrey);

// Calls fn with the width of the widget's window now (once it has one) and
// whenever that window is resized; the watch dies with the widget.
void watchWindowWidth(QWidget* widget, std::function<void(int windowWidth)> fn);

} // namespace dt
