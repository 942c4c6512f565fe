#pragma once

// The edit drawer of the desktop profile screens: a 460 px white panel on
// the right of the window that slides in (from a window width away) over
// the barrier. The form in it owns its fields, validates on save and closes
// the drawer itself, with a value when it wants to hand one back. A tap on
// the barrier closes it without a value and discards the edits.

#include "common_widgets/desktop/dt_drawer_rows.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"

#include <QVariant>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class AppForm;
class EditDrawerHeader;

// Opens `form` (at `width`, the edit drawer's 460 when 0); completes with
// the value the drawer was closed with.
QCoro::Task<std::optional<QVariant>> showDesktopEditDrawerValue(QWidget* context, QWidget* form, int width = 0);

template <class T> QCoro::Task<std::optional<T>> showDesktopEditDrawer(QWidget* context, QWidget* form)
{
    const std::optional<QVariant> result = co_await showDesktopEditDrawerValue(context, form);
    co_return routeResultAs<T>(result);
}

// Closes the drawer holding `widget`, optionally with a value; false when it
// is not inside one.
bool closeDesktopEditDrawer(const QWidget* widget, std::optional<QVariant> result = std::nullopt);

// The shape of every edit form: the header, then a scrolling column of label
// and field pairs, with the form the fields validate in.
class EditDrawerForm : public QWidget {
    Q_OBJECT
public:
    EditDrawerForm(const QString& title, const QString& saveLabel, std::function<void()> onClose,
        std::function<void()> onSave, QWidget* parent = nullptr);

    EditDrawerHeader* header() const { return m_header; }
    AppForm* form() const { return m_form; }
    void setSaving(bool saving);

    // A label (DrawerFieldLabel) and its field, then the gap to the next pair.
    void addField(const QString& label, bool isRequired, QWidget* field);
    void addSection(const QString& title);
    void addWidget(QWidget* widget);
    // A row that holds its own labelled fields (two side by side), then the
    // same gap to the next pair as `addField` leaves.
    void addFieldRow(QWidget* row);

private:
    EditDrawerHeader* m_header = nullptr;
    AppForm* m_form = nullptr;
    DtDrawerRows m_rows;
};
