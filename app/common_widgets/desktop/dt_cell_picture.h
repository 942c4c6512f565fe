#pragma once

// The network pictures a delegate draws in its cells (avatars, logos): the
// decoded picture when the cache holds it, else one request per address and
// delegate, after which the view repaints. A picture that cannot be had stays
// null, so the cell keeps its fallback and is not asked for again.

#include <QImage>
#include <QSet>
#include <QString>

class QObject;
class QStyleOptionViewItem;

class DtCellPictures {
public:
    explicit DtCellPictures(QObject* owner);

    QImage picture(const QString& url, const QStyleOptionViewItem& option);

private:
    QObject* m_owner;
    QSet<QString> m_requested;
};
