#pragma once

// The fields of a filter form that narrows the rows a list holds (meetings,
// invites, unsubscribes, templates), as rows of a table: its text fields,
// its single choices and its date range, each under the key of its chip.
// The form's chips, its clearing and the removal of one chip's filter are
// worked out here once; the controller keeps its own fields and chips and
// builds this table over them when it needs it.

#include "common_model/applied_filter.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct FilterForm {
    struct Text {
        QString key;
        TextEditingController* field = nullptr;
    };
    struct Choice {
        QString key;
        core::Rx<QString>* value = nullptr;
    };
    // A choice of several values: a chip for each, handing its value back.
    struct Many {
        QString key;
        core::RxList<QString>* values = nullptr;
    };
    struct Dates {
        QString key;
        core::Rx<std::optional<QDate>>* from = nullptr;
        core::Rx<std::optional<QDate>>* to = nullptr;
        // Stands for a bound not chosen in the chip ("2024-01-01 - —").
        QString unset;
    };

    QList<Text> texts;
    QList<Choice> choices;
    QList<Many> many;
    std::optional<Dates> dates;

    // The chips in order: each text trimmed, each choice not blank as it is
    // held, each value of a choice of several, then the range "from - to"
    // when either bound is chosen.
    QList<AppliedFilter> chips() const;
    // Empties every field.
    void clear() const;
    // Empties the field of the chip `key` (of a choice of several, drops the
    // chip's `value`, none when invalid); false when no field has the key.
    bool remove(const QString& key, const QVariant& value = {}) const;
};
