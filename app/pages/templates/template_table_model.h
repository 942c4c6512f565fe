#pragma once

// The rows of the desktop template table: one template a row, a frozen
// check box and name, then type, status, content, active flag, the two
// dates and the row's actions. The screen sorts and slices; the model shows
// the rows in the order given and mirrors the controller's selection.

#include "common_widgets/desktop/dt_page_rows_table_model.h"
#include "models/template/template_model.h"

class TemplateTableModel : public DtPageRowsTableModel<Template> {
    Q_OBJECT
public:
    enum Column { Select, Name, Type, Status, Content, Active, CreatedOn, UpdatedAt, Actions, ColumnCount };
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 331;
    static constexpr int kScrollWidth = 1137;
    static constexpr int kRowHeight = 52;

    // A pill's colours (fill, border, text) beside its label.
    enum Role { ChipFillRole = Qt::UserRole + 600, ChipBorderRole, ChipTextRole, IconRole, IconColorRole };

    explicit TemplateTableModel(QObject* parent = nullptr);

    static QList<Template> sorted(QList<Template> rows, const QString& key, bool ascending);
    // The Content cell: the subject when it has text, else the body.
    static QString content(const Template& t);
    // "dd/MM/yyyy" in local time; "—" when absent, the text when it does not parse.
    static QString shownDate(const std::optional<QString>& iso);
    // The status pill: label and colours (fill, border, text).
    struct Chip {
        QString label;
        QRgb fill;
        QRgb border;
        QRgb text;
    };
    static Chip statusChip(const QString& status);
    static Chip activeChip(bool active);

    const Template& templateAt(int row) const { return rowAt(row); }

protected:
    QVariant display(int row, int column) const override;
    QVariant styled(int row, int column, int role) const override;
    void rowsSet() override;

private:
    // What a row's cells show, made once when the rows are set.
    enum class Kind { other, whatsapp, email };
    struct Shown {
        QString created;
        QString updated;
        QString content;
        QString type;
        Kind kind;
        Chip status;
    };
    QList<Shown> m_shown;
};
