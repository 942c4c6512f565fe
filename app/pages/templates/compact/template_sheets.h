#pragma once

// The two tall sheets of the compact template screens: the name and type of
// a new template ("Create Template", 60 % of the window) and the read-only
// preview of one template with sample values in place of its placeholders
// (88 %), which leads on to the template's form.

#include "utils/design_tokens.h"

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

#include <optional>

struct Template;
class QPushButton;
class QWidget;

class TemplateTypeBottomSheet {
public:
    // {"name": the trimmed name, "type": "EMAIL" or "WHATSAPP"}; none when closed.
    static QCoro::Task<std::optional<QVariantMap>> show();
};

class TemplatePreviewBottomSheet {
public:
    static QCoro::Task<> show(Template t);
    // Each {{word}} as a highlighted span of its sample value; an unknown
    // word keeps the whole placeholder on the highlight.
    static QString inject(const QString& text);
};

class QVBoxLayout;

namespace template_compact {

// Each space-separated word with an upper-case first letter, the rest lower case.
QString capitalised(const QString& text);
// Green for approved, orange for pending, red for rejected, grey otherwise.
tokens::Colour statusColor(const QString& status);
// The type's icon asset (e-mail, WhatsApp, anything else).
QString typeAsset(const QString& type);
// An outlined chip and a filled one, both plain text.
QWidget* outlinedChip(const QString& text, const QString& objectName, QWidget* parent);
QWidget* filledChip(const QString& text, QRgb fill, const QString& objectName, QWidget* parent);
// The template's heading: its type icon and name, then its type, status and
// active chips, added to `column`.
void addHeading(QVBoxLayout* column, const Template& t, QWidget* parent);
// The "buttons" list of a template's button map as labels; none when it is no list.
std::optional<QStringList> buttonLabels(const Template& t);
// The filled "Edit Template" button with its white edit icon.
QPushButton* editTemplateButton(const QString& objectName, QWidget* parent);
// The white bar across a preview's foot, named `barName`: `other` beside the
// "Edit Template" button named `editName`, each half the width.
struct EditTemplateBar {
    QWidget* bar = nullptr;
    QPushButton* edit = nullptr;
};
EditTemplateBar editTemplateBar(
    const QString& barName, int bottomMargin, QPushButton* other, const QString& editName, QWidget* parent);
// The type sheet's result applied: a fresh form of that type opens.
void startNewTemplate(const QVariantMap& result);

} // namespace template_compact
