#pragma once

// A profile's glyph button (a row's menu, a copy or clear mark): the
// `profile::icon` glyph centred on an auto-raised button of `box`.

#include "common_widgets/icons/icon_button.h"
#include "common_widgets/profile/profile_widgets.h"

#include <QLabel>
#include <QToolButton>

namespace profile {

inline QToolButton* iconButton(const QString& name, int px, tokens::Colour color, QSize box, QWidget* parent)
{
    return centredGlyphButton(
        box, [&](QWidget* on) -> QWidget* { return icon(name, px, color, on); }, parent);
}

} // namespace profile
