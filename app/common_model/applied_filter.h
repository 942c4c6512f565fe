#pragma once

// One applied filter as the list controllers publish it and the filter chips
// show it: the filter's field (`key`), the text shown (`label`) and the value
// a removal hands back unchanged (`value`; for a multi-valued filter the one
// item the chip stands for, invalid when there is none).

#include <QString>
#include <QVariant>

struct AppliedFilter {
    QString key;
    QString label;
    QVariant value;

    bool operator==(const AppliedFilter&) const = default;
};
