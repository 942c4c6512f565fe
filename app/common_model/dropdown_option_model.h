#pragma once

// One item of a user-editable option list (call statuses and remarks, lead
// and deal stages, priorities, types, sources, task statuses...): the stored
// value, the label shown, a colour text, a position and the server's flags.
// Items are never changed in place: `copyWith` makes a new one.

#include "models/paged_read.h"
#include "utils/json.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

class DropdownOptionModel {
public:
    qint64 id = 0;
    QString value;
    QString label;
    QString colorHex = QStringLiteral("#9E9E9E");
    qint64 order = 0;
    QString customField;
    std::optional<QString> business;
    // `business` as the server sent it when that was no text (a number stays
    // a number), written back as it came; null for a text (the text writes it
    // back the same) and for an item built here.
    json::Value businessAsSent;
    std::optional<bool> isDefault;
    std::optional<bool> isHidden;
    std::optional<bool> isRestricted;
    bool showActions = false; // local only: the customization screen's action menu

    // Present members must have their types (`id` and `order` integers; the
    // texts texts; the flags booleans or null); otherwise nothing, with the
    // reason in `error`. `business` takes any value's text form.
    static std::optional<DropdownOptionModel> fromJson(const json::Object& object, QString* error = nullptr);
    // Keys in this order: id, value, label, color, order, custom_field,
    // business (as the server sent it, else the text, null when absent),
    // is_default, is_hidden, is_restricted (false when absent).
    json::Object toJson() const;

    struct Changes {
        std::optional<QString> label;
        std::optional<QString> colorHex;
        std::optional<qint64> order;
        std::optional<bool> isDefault;
        std::optional<bool> isHidden;
        std::optional<bool> isRestricted;
        std::optional<bool> showActions;
    };
    DropdownOptionModel copyWith(const Changes& changes) const;

    // The colour of `colorHex`; grey 0xFF9E9E9E when it cannot be read.
    QColor color() const;

    bool operator==(const DropdownOptionModel&) const = default;
};

namespace dropdown_options {
// The entries of an option-list answer (a JSON list) whose `is_hidden` is
// false, by ascending `order` (equal orders keep the answer's order);
// nothing when the body is not a list.
std::optional<QList<DropdownOptionModel>> visibleOptions(const QByteArray& body, QString* error = nullptr);
// The same, a large body read off the window's thread (paged::readBody): a
// list of a hundred thousand options held the window for a third of a
// second.
QCoro::Task<paged::BodyRead<QList<DropdownOptionModel>>> readVisibleOptions(QByteArray body);
} // namespace dropdown_options
