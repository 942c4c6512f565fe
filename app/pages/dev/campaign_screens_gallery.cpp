#include "pages/dev/campaign_screens_gallery.h"
