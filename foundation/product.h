// The product's identity, shown in captions, the About box, X-Mailer lines and the debug log.
#pragma once

extern const char kProductWord[];  // "Kolvi"
extern const char kMakerWord[];    // "Tamsi"
extern const char kProductVersion[];
