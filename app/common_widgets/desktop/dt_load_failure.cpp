/*
 * Builds the widgets a list shows when its load failed and hands them back in a small struct of
 * pointers. Both kinds share the label and the button; they differ in sizes, text colour and
 * layout. The struct owns nothing: `parent` owns the box and the box its children, so a copy of
 * the struct refers to the same widgets.
 */
#include "common_widgets/desktop/dt_load_failure.h"

#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DtLoadFailure DtLoadFailure::make(QWidget* parent, Kind kind, std::function<void()> onRefresh)
{
    const bool band = kind == Kind::Band;
    DtLoadFailure n;
    n.box = new QWidget(parent);
    n.text = dt::label(QString(), band ? 13 : 14, 500, band ? tokens::kDangerRed : tokens::kTextOnSurface, n.box);
    // A reason holding characters such as < or & is shown as written instead of being read as rich
    // text.
    n.text->setTextFormat(Qt::PlainText);
    n.text->setWordWrap(true);
    auto* refresh = new DtSecondaryButton(
        QStringLiteral("refresh"), QStringLiteral("Refresh"), std::move(onRefresh), band ? 32 : 38, n.box);
    n.refresh = refresh;
    if (band) {
        n.box->setObjectName(QStringLiteral("workspaceErrorBand"));
        auto* row = box::row(n.box, { 16, 8, 16, 8 });
        row->addWidget(n.text, 1);
        row->addWidget(refresh);
    } else {
        n.box->setObjectName(QStringLiteral("workspaceErrorPage"));
        auto* col = new QVBoxLayout(n.box);
        col->addStretch(1);
        n.text->setAlignment(Qt::AlignHCenter);
        col->addWidget(n.text);
        col->addWidget(refresh, 0, Qt::AlignHCenter);
        col->addStretch(1);
    }
    n.text->setObjectName(QStringLiteral("workspaceErrorText"));
    refresh->setObjectName(QStringLiteral("workspaceErrorRefresh"));
    return n;
}

// Const because only the label changes, not the pointer; needs a struct from `make`, as a default
// one has a null `text`.
void DtLoadFailure::setText(const QString& reason) const
{
    text->setText(reason);
}
