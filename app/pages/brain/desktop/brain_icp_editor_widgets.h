#pragma once

// What the ICP editor page and its dialogs build from: the primary button
// (the blue gradient, flat pale grey while disabled, a spinner in place of
// its icon while busy), the choice chip, and the white dialog frame with its
// header, scrolling body and action row, pushed as a modal layer.

#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/tap_row/tap_row.h"
#include "core/lifetime.h"
#include "utils/design_tokens.h"

#include <QWidget>

#include <functional>
#include <optional>

class DtOverlayRoute;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The main action of a brain dialog, painted as the kit's primary button.
// Not a DtPrimaryButton: Enter in the dialogs' tag fields adds a tag rather
// than submitting the dialog.
class BrainPrimaryButton : public DtPrimaryFace {
    Q_OBJECT
public:
    BrainPrimaryButton(QString icon, QString label, std::function<void()> onPressed, QWidget* parent = nullptr)
        : DtPrimaryFace(std::move(icon), std::move(label), std::move(onPressed), 40, parent)
    {
    }
};

// A rounded chip with its label; selected: blue border, light-blue fill and
// blue text; else grey border, white fill, dark grey text. An optional dot
// in front (a role's colour).
class BrainChoiceChip : public TapRow {
    Q_OBJECT
public:
    BrainChoiceChip(QString label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr,
        std::optional<QColor> dot = std::nullopt);
    QString label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_label;
    bool m_selected;
    std::optional<QColor> m_dot;
};

// A modal dialog's frame: the title with a close mark, the subtitle, a
// scrolling body and the action row at the bottom right.
class BrainDialogFrame : public QWidget {
    Q_OBJECT
public:
    BrainDialogFrame(const QString& objectName, const QString& title, const QString& subtitle, QSize largest,
        QWidget* parent = nullptr);

    QVBoxLayout* body() const { return m_body; }
    QWidget* bodyWidget() const { return m_bodyWidget; }
    QHBoxLayout* actions() const { return m_actions; }
    QLabel* titleLabel() const { return m_title; }
    QSize largest() const { return m_largest; }
    QSize sizeHint() const override;
    void close();
    // Adds a "Cancel" text button that closes the dialog.
    QWidget* addCancel();

    core::Lifetime lifetime { this };

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSize m_largest;
    QLabel* m_title = nullptr;
    QWidget* m_bodyWidget = nullptr;
    QVBoxLayout* m_body = nullptr;
    QHBoxLayout* m_actions = nullptr;
};

// Pushes the frame centred, at most its largest size and 40 px inside the window.
DtOverlayRoute* brainPushDialog(BrainDialogFrame* frame);
