#pragma once

// The deals the pickers offer, a page at a time.

#include "models/deal/deal_model.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

class DealsController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // GET /deals/?page=&page_size=20&ordering=-createdAt[&search=]; an empty
    // list for any failure.
    QCoro::Task<QList<DealModel>> fetchDealsForPicker(int page, QString search);
};
