/*
 * Opens a form in a slide-in panel and waits for the route to end, and provides the common body
 * such forms are built on. The save and close callbacks go to the header; a form ends the wait by
 * calling `closeDesktopEditDrawer` with any widget inside the drawer, and the value given there
 * becomes the awaited result.
 */
#include "common_widgets/desktop/desktop_edit_drawer.h"

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop_base/dt_enter_submits.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_slide_in_panel.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/app_form.h"

#include <QVBoxLayout>

QCoro::Task<std::optional<QVariant>> showDesktopEditDrawerValue(QWidget* /*context*/, QWidget* form, int width)
{
    DtSlideInPanel::Options options;
    // Negative widths fall back to the default as well as 0.
    options.width = width > 0 ? width : tokens::kEditDrawerWidth;
    options.shadow = tokens::kEditDrawerShadow;
    options.slide = DtSlideInPanel::Slide::AreaWidth;
    options.barrierLabel = QStringLiteral("Edit");
    DtOverlayRoute* route = DtSlideInPanel::open(form, options);
    // No route means no drawer to wait for; the caller sees the same empty result as a close
    // without a value.
    if (!route)
        co_return std::nullopt;
    co_return co_await route->result();
}

bool closeDesktopEditDrawer(const QWidget* widget, std::optional<QVariant> result)
{
    return DtOverlayRoute::closeOf(widget, std::move(result));
}

EditDrawerForm::EditDrawerForm(const QString& title, const QString& saveLabel, std::function<void()> onClose,
    std::function<void()> onSave, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("editDrawerForm"));
    m_form = new AppForm(this);
    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    m_header = new EditDrawerHeader(title, saveLabel, false, std::move(onClose), std::move(onSave), this);
    column->addWidget(m_header);
    m_rows = DtDrawerRows::add(this, column, { 20, 18, 20, 20 });
    // Needs the header, whose save button it is given.
    dt::enterSubmits(this, m_header->saveButton());
}

void EditDrawerForm::setSaving(bool saving)
{
    m_header->setSaving(saving);
}

void EditDrawerForm::addWidget(QWidget* widget)
{
    m_rows.append(widget);
}

void EditDrawerForm::addField(const QString& label, bool isRequired, QWidget* field)
{
    addWidget(new DrawerFieldLabel(label, isRequired));
    addWidget(field);
    // The gap follows the field, so the last pair also leaves 16 px below it.
    m_rows.appendSpacing(16);
}

void EditDrawerForm::addFieldRow(QWidget* row)
{
    addWidget(row);
    m_rows.appendSpacing(16);
}

void EditDrawerForm::addSection(const QString& title)
{
    addWidget(new DrawerSectionTitle(title));
    m_rows.appendSpacing(12);
}
