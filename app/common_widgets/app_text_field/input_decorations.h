#pragma once

// How an input is dressed: hint, note and error lines, prefix and suffix,
// fill, padding and the outline of each state. `InputDecorator` draws a
// decoration around any editor widget; `InputDecorations` holds the two
// ready-made decorations for screens that build their own raw inputs.

#include "common_widgets/app_text_field/outline_frame.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QHBoxLayout;

// Builds a view for the decorator, which takes it over.
using ViewBuilder = std::function<QWidget*(QWidget* parent)>;

struct InputDecoration {
    QString hintText;
    std::optional<TextStyle> hintStyle;
    std::optional<QString> noteText; // an empty note still takes its line
    std::optional<QString> errorText;
    int errorMaxLines = 2;
    std::optional<TextStyle> errorStyle;
    QString prefixIcon; // Material icon name
    QString prefixText;
    std::optional<TextStyle> prefixStyle;
    ViewBuilder suffix;
    bool isDense = false;
    QMargins contentPadding;
    bool filled = true;
    QColor fillColor = Qt::white;
    std::optional<QColor> focusColor;
    double borderRadius = 0;
    // Each state's outline; a state without one takes `border`.
    std::optional<FieldBorder> enabledBorder;
    std::optional<FieldBorder> focusedBorder;
    std::optional<FieldBorder> errorBorder;
    std::optional<FieldBorder> focusedErrorBorder;
    std::optional<FieldBorder> disabledBorder;
    FieldBorder border = FieldBorder::side(tokens::kBorderGrey);
};

class InputDecorations {
public:
    static InputDecoration textFieldDecoration(
        const QString& hint, std::optional<QString> errorText = std::nullopt, ViewBuilder suffixIcon = {});
    // The caller keeps the visibility and hides the text while `isVisible` is false.
    static InputDecoration passwordFieldDecoration(const QString& hint, bool isVisible, std::function<void()> onToggle);
};

// Draws `decoration` around `editor` (taken over): the outlined box with the
// prefix, the editor and the suffix, then the error and note lines.
class InputDecorator : public QWidget {
    Q_OBJECT
public:
    InputDecorator(QWidget* editor, InputDecoration decoration, QWidget* parent = nullptr);

    void setDecoration(InputDecoration decoration);
    const InputDecoration& decoration() const { return m_decoration; }
    void setErrorText(std::optional<QString> error);
    bool hasError() const;
    bool isFocused() const { return m_focused; }

    QWidget* editor() const { return m_editor; }
    OutlineFrame* box() const { return m_box; }
    QWidget* suffixView() const { return m_suffix; }
    QLabel* errorLabel() const { return m_error; }
    QLabel* noteLabel() const { return m_note; }

Q_SIGNALS:
    void focusChanged(bool focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void refreshState();

    QWidget* m_editor;
    InputDecoration m_decoration;
    OutlineFrame* m_box;
    QHBoxLayout* m_row;
    QWidget* m_prefixIcon = nullptr;
    QLabel* m_prefixText = nullptr;
    QWidget* m_suffix = nullptr;
    QLabel* m_error;
    QLabel* m_note;
    bool m_focused = false;
};
