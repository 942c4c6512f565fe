/*
 * Four thin wrappers over one template that makes the layout and sets its margins; the overload
 * with a spacing adds that on top.
 */
#include "common_widgets/layout/box_layouts.h"

namespace box {

namespace {

template <class Box> Box* made(QWidget* owner, const QMargins& margins)
{
    // Constructing with the owner installs the layout on it, so the owner must not have one yet.
    // Without an owner the caller holds the layout until it is added to another.
    auto* layout = owner ? new Box(owner) : new Box;
    layout->setContentsMargins(margins);
    return layout;
}

template <class Box> Box* made(QWidget* owner, const QMargins& margins, int spacing)
{
    Box* layout = made<Box>(owner, margins);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

QVBoxLayout* column(QWidget* owner, const QMargins& margins, int spacing)
{
    return made<QVBoxLayout>(owner, margins, spacing);
}

QHBoxLayout* row(QWidget* owner, const QMargins& margins, int spacing)
{
    return made<QHBoxLayout>(owner, margins, spacing);
}

QVBoxLayout* column(QWidget* owner, const QMargins& margins)
{
    return made<QVBoxLayout>(owner, margins);
}

QHBoxLayout* row(QWidget* owner, const QMargins& margins)
{
    return made<QHBoxLayout>(owner, margins);
}

} // namespace box
