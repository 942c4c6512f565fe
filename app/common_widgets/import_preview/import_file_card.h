#pragma once

// The file card of an import's upload step: the whole card is the tap target
// that picks a file. Without a file it has a grey dashed border, a cloud
// icon, a title and a grey line (and, when given, a note in a red banner);
// with one, a blue border, a check icon, the file's name in blue and "Tap to
// change file".

#include "common_widgets/tap_row/tap_row.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ImportFileCard : public TapRow {
    Q_OBJECT
public:
    struct Options {
        std::optional<QString> fileName;
        QString emptyTitle;
        QString emptySubtitle;
        QString note; // empty: no banner
        std::function<void()> onTap;
    };
    explicit ImportFileCard(Options options, QWidget* parent = nullptr);
};
