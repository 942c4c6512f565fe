#pragma once

// What the import wizards (a CSV for the outreach agent, contacts from a
// file, a sheet or an address book) share: the screen's frame under its app
// bar, the scroll of the step, the Back / Next bar, the texts of a step, the
// columns of a file with their samples and the notice that no column is
// mapped to a name.

#include "common_widgets/primary_button/primary_button.h"
#include "utils/design_tokens.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace import_wizard {

// The screen named `name` on the muted background, its column without
// margins headed by the app bar `title` whose back arrow goes back.
QVBoxLayout* screenColumn(QWidget* screen, const QString& name, const QString& title);
// The scroll area of the shown step, named `name`: no frame, no sideways bar.
QScrollArea* stepScroll(const QString& name, QWidget* parent);

struct ButtonBar {
    QWidget* bar;
    QPushButton* back;
    PrimaryButton* primary;
};
// The bar under the steps: "Back" in white with `backText` and a border of
// `backBorder` rounded by `backRadius` (CSS), then the blue primary button of
// height 50 ("Next" unless `primary` says otherwise), each half the width.
ButtonBar buttonBar(tokens::Colour backText, tokens::Colour backBorder, const QString& backRadius,
    PrimaryButton::Options primary, QWidget* parent);

// A step's plain text in `style`, wrapped.
QLabel* text(const QString& text, const QString& style, QWidget* parent);
// A step's heading and its grey line under it.
const QString& headingStyle();
const QString& greyStyle();

// A column of the picked file: its header and the cells of the first two
// data rows that have it.
struct SampleColumn {
    QString columnName;
    QStringList samples;
};
// The columns of `rows` (row 0 the header).
QList<SampleColumn> sampleColumns(const QList<QStringList>& rows);

// The red notice with its warning sign that no column is mapped to a name.
QWidget* nameMappingWarning(const QString& message, QWidget* parent);

} // namespace import_wizard
