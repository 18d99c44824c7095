// A home directory whose group database holds a full group: 31,999 threaded articles with a body
// stored for every fourth one, beside a small second group to move to.
#pragma once

#include <string>

#include "store/docmgr/doc_mgr.h"

inline constexpr char kBigGroup[] = "alt.bench.big";
inline constexpr char kSmallGroup[] = "alt.bench.small";

// Writes both groups into the home of the open INI file through a document manager of its own.
void FillBigGroupHome();
