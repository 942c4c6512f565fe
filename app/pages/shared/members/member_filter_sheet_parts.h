#pragma once

// The parts of a compact member filter sheet (team members, partners,
// business records): the header with "Clear All" and "Apply", the scrolling
// column of the fields, a captioned text field that reports
// every edit, the multiple-choice country picker over the chosen names
// joined by ",", and the opening of the sheet over the window.

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/country_controller.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "utils/design_tokens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace member_filter {

struct Header {
    QPushButton* clear = nullptr;
    QPushButton* apply = nullptr;
};

// The title row and the rule under it.
inline Header addHeader(QVBoxLayout* v, const QString& title)
{
    Header h;
    auto* row = box::row(nullptr, QMargins(16, 4, 16, 8));
    row->addWidget(profile::label(title, 17, 700), 1);
    h.clear = styledButton(QStringLiteral("Clear All"), QStringLiteral("filterClearAll"),
        QStringLiteral("QPushButton{border:none;color:%1;font-weight:600;padding:6px 10px;}"
                       "QPushButton:disabled{color:%2;}")
            .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kDisabledGrey)));
    h.clear->setFlat(true);
    row->addWidget(h.clear);
    h.apply = styledButton(QStringLiteral("Apply"), QStringLiteral("filterApply"),
        QStringLiteral("QPushButton{border:none;border-radius:8px;background:%1;color:white;"
                       "font-weight:600;padding:6px 16px;}"
                       "QPushButton:disabled{background:%2;}")
            .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kDisabledGrey)));
    row->addWidget(h.apply);
    v->addLayout(row);
    v->addWidget(profile::rule(tokens::kBorderGrey));
    return h;
}

// The scrolling column the fields go into, under the header.
inline QVBoxLayout* addFieldColumn(QVBoxLayout* v)
{
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* fields = new QWidget;
    auto* column = box::column(fields, QMargins(16, 12, 16, 16), 4);
    scroll->setWidget(fields);
    v->addWidget(scroll, 1);
    return column;
}

// The corners of the sheets' text and picker fields.
inline constexpr double kFieldRadius = 8;

inline QWidget* addTextField(QVBoxLayout* v, const QString& label, TextEditingController* controller,
    const QString& hint, TextInputType type, const QString& name, std::function<void()> edited)
{
    v->addWidget(fieldCaption(label));
    AppTextField::Options o;
    o.controller = controller;
    o.hintText = hint;
    o.keyboardType = type;
    o.borderRadius = kFieldRadius;
    o.onChanged = [edited](const QString&) {
        if (edited)
            edited();
    };
    auto* f = new AppTextField(std::move(o));
    f->setObjectName(name);
    v->addWidget(f);
    v->addSpacing(12);
    return f;
}

// A picker field under its caption, dressed as the text fields beside it;
// a tap runs `open`.
inline CustomPickerField* addPickerField(
    QVBoxLayout* v, const QString& label, const QString& hint, const QString& name, std::function<void()> open)
{
    v->addWidget(fieldCaption(label));
    auto* p = new CustomPickerField(std::nullopt, hint, std::nullopt, std::move(open));
    p->setObjectName(name);
    p->setBorderRadius(kFieldRadius);
    v->addWidget(p);
    v->addSpacing(12);
    return p;
}

using CountryPage = std::function<QCoro::Task<QStringList>(int page, QString search)>;

// Page `page` of 20 of the country names `search` holds (the names load
// first when none are held yet).
inline QCoro::Task<QStringList> countryPage(int page, QString search)
{
    QPointer<CountryController> countries(core::findOrPut<CountryController>());
    if (countries->countries.peek().isEmpty())
        co_await countries->loadCountries();
    if (!countries)
        co_return QStringList();
    QStringList names;
    for (const QString& n : countries->countries.peek())
        if (search.isEmpty() || n.contains(search, Qt::CaseInsensitive))
            names << n;
    co_return names.mid(qMax(0, page - 1) * 20, 20);
}

// The countries of `chosen` (names joined by ",") preselected; `confirm`
// gets the new choice joined the same way.
inline QCoro::Task<> pickCountries(QString chosen, CountryPage load, std::function<void(QString)> confirm)
{
    QStringList current;
    for (const QString& part : chosen.split(QLatin1Char(',')))
        if (!part.trimmed().isEmpty())
            current << part;
    UnifiedPickerOptions<QString> o;
    o.searchHint = QStringLiteral("Search Country...");
    o.initialSelectedItems = current;
    QList<qint64> initialIds;
    for (const QString& name : current)
        initialIds << qint64(qHash(name));
    o.initialSelectedIds = initialIds;
    o.onConfirmItems = [confirm](QList<QString> names) -> QCoro::Task<PickerOutcome> {
        if (confirm)
            confirm(names.join(QLatin1Char(',')));
        co_return std::nullopt;
    };
    // Made before it is awaited: the compiler destroys a temporary of a co_await expression
    // twice, and the page callback holds a guard.
    QCoro::Task<> shown = UnifiedPickerBottomSheet::show<QString>([](const QString& n) { return n; },
        [load](qint64 page, QString search) -> QCoro::Task<PickerPage<QString>> {
            PickerPage<QString> out;
            if (load)
                out.rows = co_await load(int(page), std::move(search));
            co_return out;
        },
        [](const QString& n) { return qint64(qHash(n)); }, true,
        [](QList<qint64>) -> QCoro::Task<PickerOutcome> { co_return std::nullopt; }, QStringLiteral("Select Country"),
        std::move(o));
    co_await std::move(shown);
}

// Opens `sheet` (taken over) over the window, 85 % of its height.
inline void open(QWidget* sheet)
{
    QCoro::connect(CustomBottomSheet::showCustom(sheet, QString(), 0.85), qApp, [](const std::optional<QVariant>&) {});
}

} // namespace member_filter
