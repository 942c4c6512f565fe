/*
 * Assembles the header bar and labeled fields of a form page, and leaves all behavior to the
 * caller: the two buttons are returned unconnected in a small struct of pointers. The bar owns the
 * widgets, so copies of the struct all refer to the same buttons and stay usable only as long as
 * the bar lives.
 */
#include "common_widgets/desktop/dt_form_page.h"

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/styled_box/styled_box.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DtFormPageHeader DtFormPageHeader::make(const QString& objectName, const QString& title)
{
    DtFormPageHeader h;
    h.bar = styledBox(objectName,
        QStringLiteral("#%1{background:white;border-bottom:1px solid %2;}")
            .arg(objectName, tokens::css(tokens::kPanelBorder)));
    auto* row = box::row(h.bar, { 24, 14, 24, 14 });
    // The title takes the stretch, which pushes both buttons to the right edge.
    row->addWidget(dt::label(title, 18, 700, tokens::kTextPrimarySlate, h.bar), 1);
    h.close = new QPushButton(QStringLiteral("Close"));
    h.close->setObjectName(QStringLiteral("closeButton"));
    h.close->setFlat(true);
    h.close->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:8px 14px;font-weight:600;}")
                               .arg(tokens::css(tokens::kTextSecondarySlate)));
    h.save = new QPushButton(QStringLiteral("Save"));
    h.save->setObjectName(QStringLiteral("saveButton"));
    h.save->setStyleSheet(
        QStringLiteral("QPushButton{color:white;background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 %1,stop:1 %2);"
                       "border-radius:8px;padding:8px 22px;font-weight:600;}QPushButton:disabled{background:%3;}")
            .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kBrandBlueDeep),
                tokens::css(tokens::kPrimaryDisabled)));
    row->addWidget(h.close);
    row->addSpacing(8);
    row->addWidget(h.save);
    return h;
}

// Const because it changes the button and not the struct, which lets a lambda call it on a
// captured copy. Disabling the button also switches it to the `:disabled` fill set in `make`.
void DtFormPageHeader::showSaving(bool saving) const
{
    save->setEnabled(!saving);
    save->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("Save"));
}

QWidget* dtLabeledField(const QString& labelText, bool required, QWidget* field)
{
    auto* w = new QWidget;
    auto* v = box::column(w, { 0, 0, 0, 0 }, 6);
    v->addWidget(new DrawerFieldLabel(labelText, required));
    v->addWidget(field);
    // Lets the box be found by its label without reaching into the label widget.
    w->setProperty("fieldLabel", labelText);
    return w;
}
