#pragma once

// Edits a list of short texts the caller holds: the entries as coloured
// chips with a removing cross, then an input row with an "Add" button (on
// a desktop form the kit's outlined desktop button, as tall as the input). It
// reports each addition (trimmed, never empty) and removal; the caller
// changes its list and calls `setItems`. No duplicate check, no splitting.

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include "utils/design_tokens.h"

class AppTextField;
class FlowLayout;
class QLabel;

class ChipInputField : public QWidget {
    Q_OBJECT
public:
    enum class Look { Compact, Desktop };
    struct Options {
        QStringList items;
        std::optional<QString> sectionLabel;
        QString addLabel; // "Add keyword"
        QString hintText;
        QColor chipColor = QColor::fromRgba(tokens::kBrandBlue);
        std::function<void(const QString&)> onAdd;
        std::function<void(const QString&)> onRemove;
        Look look = Look::Compact;
    };

    explicit ChipInputField(Options options, QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    const QStringList& items() const { return m_o.items; }
    // "No keywords yet" for "Add keyword": the plural is a plain "s".
    static QString emptyText(const QString& addLabel);

    AppTextField* input() const { return m_input; }
    QWidget* chipBox() const { return m_box; }

private:
    void submit();
    void rebuildChips();

    Options m_o;
    QWidget* m_box;
    FlowLayout* m_flow;
    QLabel* m_empty;
    AppTextField* m_input;
};
