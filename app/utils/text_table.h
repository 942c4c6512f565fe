#pragma once

// What a text stands for in a short table of rows (a status or a kind and
// its colour or its words): the value of the first row whose text equals it,
// or `otherwise` for a text in no row. The rows are compared as written
// (lower-case a text first where the table is lower-case).

#include <QStringView>

#include <initializer_list>
#include <utility>

template <typename T> T valueFor(QStringView text, std::initializer_list<std::pair<QStringView, T>> rows, T otherwise)
{
    for (const auto& [key, value] : rows)
        if (key == text)
            return value;
    return otherwise;
}
