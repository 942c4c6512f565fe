#pragma once

// A person's social profile links (LinkedIn, Facebook, X): one rule per
// link wherever it is typed, the add-contact forms and the edit sheet and
// drawer alike, so what one form saved another never refuses.

#include <QString>

#include <optional>

namespace social_links {

enum class Kind { LinkedIn, Facebook, Twitter };

// Blank passes. Otherwise the link must hold its service's domain (the
// LinkedIn web domain setting; Facebook's; X's or Twitter's), tested as
// written: "Please enter a valid LinkedIn URL", "Please enter a valid
// Facebook URL", "Please enter a valid Twitter/X URL".
std::optional<QString> message(Kind kind, const QString& text);

// As `message`, but a stored link shown as it was (`stored` unchanged)
// passes: a link the user left alone never holds back a save.
std::optional<QString> messageUnlessStored(Kind kind, const QString& text, const QString& stored);

} // namespace social_links
