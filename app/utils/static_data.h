#pragma once

// The fixed pick lists of the sign-up chain, built once and never changed.

#include <QStringList>

class StaticData {
public:
    static const QStringList& roles(); // 51 names
    static const QStringList& industries(); // 141 names
};
