/*
 * Only forwards construction to TPropertyPage; the derived pages do the work.
 */
#include "config/config_page.h"

ConfigPage::ConfigPage(TResId resId) : TPropertyPage(resId) {}

ConfigPage::ConfigPage(TWindow* parent, TResId resId, TModule* module) : TPropertyPage(parent, resId, module) {}
