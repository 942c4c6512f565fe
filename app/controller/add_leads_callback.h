#pragma once

// What a feature that opens the shared add-leads screens hands them: it
// receives the chosen people as contact maps (name, email, title,
// company_name, website and, except from a saved list, linkedin_url; every
// value a text, empty when missing) and completes with false when it could
// not take them. It tells the user about the outcome itself.

#include <QCoroTask>
#include <QList>
#include <QMetaType>
#include <QVariantMap>

#include <functional>

using AddLeadsCallback = std::function<QCoro::Task<bool>(QList<QVariantMap>)>;
Q_DECLARE_METATYPE(AddLeadsCallback)
