#pragma once

// The user's initial in white on a round blue disc: the top bar's user menu
// button and the header of the menu it opens.

#include "common_widgets/desktop/dt_disc.h"

#include <QString>

class InitialDisc : public DtDisc {
public:
    InitialDisc(QString initial, int diameter, double fontSize, int weight, QWidget* parent);

    void setInitial(const QString& initial) { setText(initial); }
    QString initial() const { return text(); }
};
