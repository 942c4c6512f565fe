#pragma once

// The notice of an add form's contact picker that has no names to offer:
// why the contacts could not be loaded, or "No contacts found" when there
// are none.

void sayNoContactsToPick();
