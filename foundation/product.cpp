/*
 * Defines the identity texts; KOLVI_VERSION must expand to a string literal.
 */
#include "foundation/product.h"

const char kProductWord[] = "Kolvi";
const char kMakerWord[] = "Tamsi";
const char kProductVersion[] = KOLVI_VERSION;
