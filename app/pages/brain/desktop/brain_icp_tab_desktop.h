#pragma once

// The ICP tab's rules that screens and tests share: the grid's columns for
// a width, the search (lower case, not trimmed: name, description, an
// industry or a persona's label) and the footer's count of persons.

#include "models/brain/user_icp_model.h"

#include <QList>
#include <QString>

// floor((W + 16) / 340), from 1 to 5.
int brainIcpColumns(int width);
QList<UserIcpModel> brainIcpMatches(const QList<UserIcpModel>& icps, const QString& search);
QString brainPersonsLabel(int count);
