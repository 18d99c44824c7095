// The group properties that govern an outgoing message: those of the first group it is posted
// to, or the defaults.
#pragma once

#include "store/def_group_props.h"

class DocMgr;
class MsgFields;

DefGroupProps GetMessageGroupProps(const MsgFields& fields, DocMgr* manager);
