#include "pages/campaigns/campaign_compact_screens.h"
