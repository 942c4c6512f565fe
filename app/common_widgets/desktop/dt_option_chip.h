#pragma once

// An inline picker for a field whose values come from a user-editable option
// list (a stage, a priority, a call status): the current option's label in
// the option's colour, opening a menu of all options and, when the screen
// allows it, an "Add" entry. A pick reports the option's value only when it
// differs from the current one; "Add" reports nothing but the add request.
//
// Options are read through `DtChipOption` (value, label, hex colour text),
// so any option record with those members can be passed (`fromOptions`).

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class DtMenu;
class QPainter;

struct DtChipOption {
    QString value;
    QString label;
    QString colorHex;

    // Reads `value`, `label` and `colorHex` of each option record.
    template <class Option> static QList<DtChipOption> fromOptions(const QList<Option>& options)
    {
        QList<DtChipOption> out;
        out.reserve(options.size());
        for (const Option& o : options)
            out.append({ o.value, o.label, o.colorHex });
        return out;
    }
};

// The reserved value of the "Add" entry.
inline constexpr char kDtAddNewValue[] = "__dt_add_new__";

struct DtOptionChipConfig {
    QList<DtChipOption> options;
    QString placeholder;
    QString tooltip;
    std::function<void()> onAddNew; // the "Add" entry only when given
    QString addLabel = QStringLiteral("Add");
    bool plainMenu = false;
    // Report a pick of the current value too (a list whose save is also a
    // "mark again", such as a lead's stage).
    bool reportSame = false;
    // The text of a value no option has; none: the value as stored.
    std::function<QString(const QString&)> unmatchedText;
};

namespace dt_chip {
// The first option whose value equals `value` (exact), or -1.
int match(const QList<DtChipOption>& options, const QString& value);
QString text(const DtOptionChipConfig& config, const QString& value);
// The option's colour; grey when there is no match, the text is not
// hexadecimal, or the colour is fully transparent.
QColor color(const DtOptionChipConfig& config, const QString& value);
QColor optionColor(const DtChipOption& option);
int naturalWidth(const QString& text);
void paint(QPainter& p, const QRectF& rect, const QString& text, const QColor& color, bool hovered = false);
// `paint` through the kit's paint cache, for cells drawn on every frame.
// `background` is what the chip lies on.
void paintCached(QPainter& p, const QRect& rect, const QString& text, const QColor& color, const QColor& background,
    bool hovered = false);
// Opens the menu 32 px below the chip's top edge. `onChanged` gets a picked
// value that differs from `value` (any pick with `reportSame`); the "Add"
// entry runs the config's onAddNew.
DtMenu* openMenu(QWidget* anchor, const QRect& chipRect, const DtOptionChipConfig& config, const QString& value,
    std::function<void(const QString&)> onChanged);
} // namespace dt_chip

class DtOptionChip : public QWidget {
    Q_OBJECT
public:
    DtOptionChip(DtOptionChipConfig config, QString value, std::function<void(const QString&)> onChanged,
        QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const { return m_value; }
    QString shownText() const;
    QColor shownColor() const;
    // Opens the menu as a click does; nullptr without an overlay host.
    DtMenu* openMenu();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    DtOptionChipConfig m_config;
    QString m_value;
    std::function<void(const QString&)> m_onChanged;
    bool m_hover = false;
};
