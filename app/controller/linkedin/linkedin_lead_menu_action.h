#pragma once

// What the menu of one LinkedIn lead answers: open its detail, or delete it.

enum class LinkedinLeadMenuAction { viewDetails, deleteLead };
